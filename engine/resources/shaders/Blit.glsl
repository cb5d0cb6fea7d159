// An opaque copy of a texture, softened by a five by five binomial filter when the keyword BLUR is set.
#include "builtin:engine/shaders/Common.glsl"

varying vec2 v_Uv;

#ifdef VERTEX
void main()
{
    v_Uv = a_Uv0;
    gl_Position = vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main()
{
#ifdef BLUR
    const float k_Weights[3] = float[](0.375, 0.25, 0.0625);
    vec3 color = vec3(0.0);
    for (int y = -2; y <= 2; ++y)
    {
        for (int x = -2; x <= 2; ++x)
            color += texture(_MainTex, v_Uv + vec2(x, y) * _TargetSize.zw).rgb * k_Weights[abs(x)] * k_Weights[abs(y)];
    }
#else
    vec3 color = texture(_MainTex, v_Uv).rgb;
#endif
    o_Color = vec4(color, 1.0);
}
#endif
