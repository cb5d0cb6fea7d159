// A ring on the ground under each selected unit.
#include "builtin:crowd/crowd.rendering/shaders/Instance.glsl"

#ifdef VERTEX
void main()
{
    Emit(InstanceOf(2 * LevelCount()), a_Position, a_Normal);
}
#endif

#ifdef FRAGMENT
void main()
{
    float fromRing = abs(length(v_Uv * 2.0 - 1.0) - 0.85);
    o_Color = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.05, 0.1, fromRing)));
}
#endif
