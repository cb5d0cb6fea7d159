// Something rigid that a unit carries, modelled where the rest pose holds it.
#include "builtin:crowd/crowd.rendering/shaders/Instance.glsl"

#ifdef VERTEX
uniform float _SocketBone; // the row of the animation texture that it follows

void main()
{
#ifdef _ENABLE_CROWD
    Instance unit = InstanceOf(_DrawIndex);
    EmitPosed(unit, Bone(unit.frame, _SocketBone));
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
