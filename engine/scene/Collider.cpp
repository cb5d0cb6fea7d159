/*
 * Registers a box component whose centre and size are read from scene or template fields.
 */
#include "engine/scene/Collider.h"

#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<Collider> k_Collider;

} // namespace

void Collider::Read(const Field& field)
{
    field.Read("center", Box.Center);
    field.Read("size", Box.Size);
}

} // namespace Engine
