// What the crowd materials share: finding a drawn instance in the squad's textures, posing it and shading it.
#include "builtin:engine/shaders/Common.glsl"
#include "builtin:crowd/crowd.rendering/shaders/Records.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

varying mediump vec2 v_Uv;
flat varying mediump vec4 v_Tint; // alpha in w
varying mediump vec3 v_Light;

#ifdef VERTEX
uniform sampler2DArray _VisInstanceDataT;
uniform sampler2DArray _LodsIndicsRT;
uniform sampler2DArray _Animation_Texture;
uniform vec4 _Scale_Offset; // scale, height above the unit's position
uniform int _MeshLODsCount;
uniform int _DrawIndex;

struct Instance
{
    vec3 position;
    float scale;
    mat3 rotation;
    ivec2 frame;
    vec4 tint;
};

// The levels of the squad, the imposter included. There are two lists for each, and one of circles.
int LevelCount()
{
    return textureSize(_LodsIndicsRT, 0).z / 2;
}

mat3 Facing(vec3 forward)
{
    vec3 right = vec3(forward.z, 0.0, -forward.x);
    if (dot(right, right) < 1e-10)
        return mat3(1.0);
    right = normalize(right);
    forward = normalize(forward);
    return mat3(right, cross(forward, right), forward);
}

Instance InstanceOf(int list)
{
    ivec2 texel = TexelOf(int(texelFetch(_LodsIndicsRT, ivec3(TexelOf(gl_InstanceID), list), 0).r));
    vec4 place = texelFetch(_VisInstanceDataT, ivec3(texel, 0), 0);
    vec3 forward = texelFetch(_VisInstanceDataT, ivec3(texel, 1), 0).xyz;
    vec4 look = texelFetch(_VisInstanceDataT, ivec3(texel, 2), 0);
    return Instance(place.xyz, place.w * _Scale_Offset.x, Facing(forward), ivec2(look.xy),
                    vec4(unpackUnorm4x8(uint(look.z)).bgr, look.w));
}

// The columns are the rows of the bone's matrix, so vectors go on its left.
mat3x4 Bone(ivec2 frame, float bone)
{
    ivec2 texel = clamp(frame + ivec2(0, bone + 0.5), ivec2(0), textureSize(_Animation_Texture, 0).xy - 1);
    return mat3x4(texelFetch(_Animation_Texture, ivec3(texel, 0), 0), texelFetch(_Animation_Texture, ivec3(texel, 1), 0),
                  texelFetch(_Animation_Texture, ivec3(texel, 2), 0));
}

mat3x4 Skin(ivec2 frame)
{
    return Bone(frame, a_Uv2.x) * a_Uv2.y + Bone(frame, a_Uv2.z) * a_Uv2.w;
}

// Hands on a vertex that is given in the unit's own space.
void Emit(Instance unit, vec3 position, vec3 normal)
{
    v_Uv = a_Uv0;
    v_Tint = unit.tint;
    v_Light = Illumination(unit.rotation * normal);
    vec3 world = unit.position + unit.rotation * position * unit.scale + vec3(0.0, _Scale_Offset.y, 0.0);
    gl_Position = _ViewProjection * vec4(world, 1.0);
}

void EmitPosed(Instance unit, mat3x4 pose)
{
    Emit(unit, vec4(a_Position, 1.0) * pose, vec4(a_Normal, 0.0) * pose);
}

// For a material that is drawn outside a crowd: the rest pose, at the draw's own transform.
void EmitAlone()
{
    mat4 toWorld = ObjectToWorld();
    v_Uv = a_Uv0;
    v_Tint = vec4(0.0, 0.0, 0.0, 1.0);
    v_Light = Illumination(mat3(toWorld) * a_Normal);
    gl_Position = _ViewProjection * (toWorld * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
// Instances are not sorted, so a unit fades by leaving out pixels in an ordered pattern.
void Shade()
{
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    int across = pixel.x ^ pixel.y;
    int rank = (across & 1) << 3 | (pixel.y & 1) << 2 | (across & 2) | (pixel.y & 2) >> 1;

    vec4 surface = texture(_MainTex, v_Uv) * _Color;
    if (surface.a * v_Tint.a * 16.0 < float(rank) + 0.5)
        discard;
    o_Color = vec4(surface.rgb * v_Light + v_Tint.rgb, 1.0);
}
#endif
