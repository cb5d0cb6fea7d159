#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine
{

/// The box that an object takes up, for whoever tests against it. The host layer has no physics.
class Collider final : public Component
{
public:
    void Read(const Field& field) override;

    Bounds Box{Vector3(0), Vector3(1)}; ///< In its object's space.
};

} // namespace Engine
