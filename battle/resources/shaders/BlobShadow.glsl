// A soft dark disc in the middle of a square.
#include "builtin:engine/shaders/Common.glsl"

uniform vec4 _Color;
uniform float _Radius; // as a share of half the square's side

varying vec2 v_Offset;

#ifdef VERTEX
void main()
{
    // The square shrinks to the disc, so that no pixels are spent on its empty rim.
    v_Offset = a_Uv0 * 2.0 - 1.0;
    gl_Position = _ViewProjection * (ObjectToWorld() * vec4(a_Position * _Radius, 1.0));
}
#endif

#ifdef FRAGMENT
void main()
{
    o_Color = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.45, 1.0, length(v_Offset))));
}
#endif
