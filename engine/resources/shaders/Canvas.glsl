// Canvas geometry, in pixels. a_Uv1 is the clip rectangle; a_Uv2.xy say whether to sample the picture and the glyphs.
#include "builtin:engine/shaders/Common.glsl"

varying vec4 v_Color;
varying vec2 v_Uv;
flat varying vec4 v_Clip;
flat varying vec2 v_Uses;

#ifdef VERTEX
void main()
{
    v_Color = a_Color;
    v_Uv = a_Uv0;
    v_Clip = a_Uv1;
    v_Uses = a_Uv2.xy;
    gl_Position = _ViewProjection * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;

void main()
{
    vec4 color = v_Color;
    if (v_Uses.x > 0.5)
        color *= textureLod(_MainTex, v_Uv, 0.0);
    if (v_Uses.y > 0.5)
        color.a *= textureLod(_GlyphTex, v_Uv, 0.0).r;
#ifdef GRAY
    color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    vec2 inside = step(v_Clip.xy, gl_FragCoord.xy) * step(gl_FragCoord.xy, v_Clip.zw);
    o_Color = vec4(color.rgb, color.a * inside.x * inside.y);
}
#endif
