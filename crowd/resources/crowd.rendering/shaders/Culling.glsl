// One thread for each slot of a squad: animates the unit, and lists it under its level of detail if it can be seen.
#include "builtin:crowd/crowd.rendering/shaders/Records.glsl"

layout(std430, binding = 0) buffer _TotalCache_RW { Actor actors[]; };
layout(std430, binding = 1) buffer _VisCounterBuffer_RW { uint counters[]; };
layout(std430, binding = 2) readonly buffer _ClipData_RO { BakeClipData clips[]; };
layout(std430, binding = 3) readonly buffer _Transforms_RO { TransformData transforms[]; };
layout(std430, binding = 4) readonly buffer _Motions_Desc_RO { MotionDesc motions[]; };
layout(rgba32f, binding = 0) writeonly uniform image2DArray _InstancedRTVol_RW;
layout(r32f, binding = 1) writeonly uniform image2DArray _LODIndicsVol_RW;

uniform int _Start;
uniform int _Count;
uniform int _LODsCount;
uniform int _ForceLODValue;
uniform int _ClipCount; // 0 stands for all that there are
uniform float _BoundsRadius;
uniform vec4 _LODParams;
uniform vec4 _TimeParam;
uniform vec3 _MainCameraPosition;
uniform vec4 _MainCameraFrustum[6];

// Advances the actor's clip, and returns the texel of its first bone in the animation texture.
ivec2 Animate(int slot, TransformData pose)
{
    int clipCount = _ClipCount > 0 ? min(_ClipCount, clips.length()) : clips.length();
    if (motions.length() == 0 || clipCount == 0)
        return ivec2(0);

    uint motion = uint(min(pose.sel_motion_t & k_MotionMask, motions.length() - 1));
    MotionDesc desc = motions[motion];
    int clipIndex = clamp(desc.StartIndex + slot % max(desc.Count, 1), 0, clipCount - 1);
    BakeClipData clip = clips[clipIndex];

    // A unit's first motion is no change: it starts from the random time of the spawn.
    uint previous = actors[slot].motion;
    float time = actors[slot].clip_time + _TimeParam.y * (pose.speed == 0.0 ? 1.0 : pose.speed);
    bool restarts = previous != motion && previous != k_NoMotion;
    float phase = restarts || clip.Duration <= 0.0 || isnan(time) || isinf(time) ? 0.0 : fract(time / clip.Duration);

    actors[slot].motion = motion;
    actors[slot].clip = uint(clipIndex);
    actors[slot].clip_time = phase * clip.Duration;
    int frame = clamp(int(phase * float(clip.TextureRange)), 0, max(clip.TextureRange - 1, 0));
    return ivec2(clip.StartPixelX + frame, clip.HeightOffset);
}

bool IsInFrustum(vec3 center, float radius)
{
    bool inside = true;
    for (int side = 0; side < 6; ++side)
        inside = inside && dot(_MainCameraFrustum[side], vec4(center, 1.0)) >= -radius;
    return inside;
}

int LevelAt(vec3 position)
{
    vec4 passed = step(_LODParams, vec4(distance(position, _MainCameraPosition)));
    return min(_ForceLODValue >= 0 ? _ForceLODValue : int(dot(passed, vec4(1.0))), _LODsCount - 1);
}

void Append(int list, int unit)
{
    int place = int(atomicAdd(counters[list], 1u));
    imageStore(_LODIndicsVol_RW, ivec3(TexelOf(place), list), vec4(unit));
}

void main()
{
    int unit = int(gl_GlobalInvocationID.x);
    int slot = _Start + unit;
    if (unit >= _Count || slot >= min(actors.length(), transforms.length()) || _LODsCount < 1)
        return;
    TransformData pose = transforms[slot];
    if (pose.scale == 0.0)
        return;

    ivec2 frame = Animate(slot, pose);
    actors[slot].position_pred = pose.position;
    if (!IsInFrustum(pose.position, _BoundsRadius * abs(pose.scale)))
        return;

    float alpha = pose.alpha == 0.0 ? 1.0 : pose.alpha;
    imageStore(_InstancedRTVol_RW, ivec3(TexelOf(unit), 0), vec4(pose.position, pose.scale));
    imageStore(_InstancedRTVol_RW, ivec3(TexelOf(unit), 1), vec4(pose.forward, 0.0));
    imageStore(_InstancedRTVol_RW, ivec3(TexelOf(unit), 2), vec4(frame, float(pose.tint & 0xFFFFFFu), alpha));

    int level = LevelAt(pose.position);
    Append(level, unit);
    if ((pose.sel_motion_t & k_Selected) != 0)
    {
        Append(_LODsCount + level, unit);
        Append(2 * _LODsCount, unit);
    }
}
