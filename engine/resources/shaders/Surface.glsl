// Texture times colour times vertex colour, lit by the main light unless the keyword UNLIT is set.
#include "builtin:engine/shaders/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

varying vec4 v_Color;
varying vec2 v_Uv;

#ifdef VERTEX
void main()
{
    v_Uv = a_Uv0;
    v_Color = a_Color * _Color;
#ifndef UNLIT
    v_Color.rgb *= Illumination(mat3(ObjectToWorld()) * a_Normal);
#endif
    gl_Position = _ViewProjection * (ObjectToWorld() * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
void main()
{
    o_Color = texture(_MainTex, v_Uv) * v_Color;
}
#endif
