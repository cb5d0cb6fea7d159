// A unit, skinned from its baked animation. Each draw of a multi-draw is one level of detail.
#include "builtin:crowd/crowd.rendering/shaders/Instance.glsl"

#ifdef VERTEX
void main()
{
#ifdef _ENABLE_CROWD
    Instance unit = InstanceOf(_DrawIndex);
    EmitPosed(unit, Skin(unit.frame));
#else
    EmitAlone();
#endif
}
#endif

#ifdef FRAGMENT
void main()
{
    Shade();
}
#endif
