// For InstancdMesh: rigid instances, to each of which the rgb of its custom data is added.
#include "builtin:crowd/crowd.rendering/shaders/Instance.glsl"

#ifdef VERTEX
layout(std140, binding = 0) uniform _Customdata { vec4 customData[1023]; };

void main()
{
    EmitAlone();
    v_Tint.rgb = customData[min(gl_InstanceID, 1022)].rgb;
}
#endif

#ifdef FRAGMENT
void main()
{
    Shade();
}
#endif
