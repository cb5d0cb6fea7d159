// The records of crowd/rendering/Records.h and crowd/animation/BakeData.h, in std430.

struct Actor
{
    uint teamid, uid, clip, nxtclip;
    float clip_time, nextclip_time;
    uint motion, nextmotion;
    float time_changeclip;
    uint hp_lod_c;
    float lod_time;
    int padding;
    vec3 position_pred;
    float mass_inv;
    vec3 velocity;
    float sel_width;
};

struct TransformData
{
    vec3 position;
    int sel_motion_t;
    vec3 forward;
    float scale;
    uint tint; // as a float it would often be a denormal, which a GPU may flush to zero
    float alpha, unused, speed;
};

struct BakeClipData
{
    int StartPixelX, HeightOffset, TextureRange;
    float Duration;
};

struct MotionDesc
{
    int StartIndex, Count;
    float AvgDuration;
    int pading;
};

const int k_Selected = 0x10000;
const int k_MotionMask = 0xFFFF;
const uint k_NoMotion = 0xFFFFFu;

// The texel of a squad texture that belongs to an index.
ivec2 TexelOf(int index)
{
    return ivec2(index & 2047, index >> 11);
}
