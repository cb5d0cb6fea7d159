// A far unit: a flat picture whose +z side is turned toward the viewer.
#include "builtin:crowd/crowd.rendering/shaders/Instance.glsl"

#ifdef VERTEX
void main()
{
    Instance unit = InstanceOf(_MeshLODsCount);
    unit.rotation = Facing(_ViewPosition - unit.position);
    Emit(unit, a_Position, a_Normal);
}
#endif

#ifdef FRAGMENT
void main()
{
    Shade();
}
#endif
