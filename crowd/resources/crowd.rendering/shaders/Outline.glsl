// A shell around each selected unit, for drawing from its selection commands with the front faces culled.
#include "builtin:crowd/crowd.rendering/shaders/Instance.glsl"

#ifdef VERTEX
uniform float _OutlineWidth;

void main()
{
    Instance unit = InstanceOf(LevelCount() + _DrawIndex);
    mat3x4 pose = Skin(unit.frame);
    Emit(unit, vec4(a_Position + a_Normal * _OutlineWidth, 1.0) * pose, a_Normal);
}
#endif

#ifdef FRAGMENT
void main()
{
    o_Color = _Color;
}
#endif
