// What the host layer gives every drawing shader.

uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;
uniform vec3 _ViewPosition;
uniform vec4 _TargetSize; // width, height and their reciprocals

uniform vec3 _MainLightDirection; // toward the light
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;

#ifdef VERTEX
#define varying out
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv0;
layout(location = 4) in vec4 a_Uv1;
layout(location = 5) in vec4 a_Uv2;
layout(location = 6) in vec4 a_Tangent;
layout(location = 7) in mat4 a_InstanceToWorld; // the identity unless the draw is instanced

mat4 ObjectToWorld()
{
    return _ObjectToWorld * a_InstanceToWorld;
}
#endif

#ifdef FRAGMENT
#define varying in
out vec4 o_Color;
#endif

// The light that falls on a matt surface.
vec3 Illumination(vec3 worldNormal)
{
    return _AmbientColor.rgb + _MainLightColor.rgb * max(dot(normalize(worldNormal), _MainLightDirection), 0.0);
}
