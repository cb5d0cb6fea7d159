#pragma once

#include "engine/scene/Transform.h"

namespace TqGame
{

/// A snapshot of a transform.
struct TransformData
{
    /// The identity for an absent transform.
    explicit TransformData(Engine::Handle<Engine::Transform> transform = nullptr)
    {
        if (!transform)
            return;
        Position = transform->Position();
        Rotation = transform->Rotation();
        Scale = transform->LocalScale();
    }

    [[nodiscard]] Engine::Matrix4x4 ToMatrix4x4() const { return Engine::TRS(Position, Rotation, Scale); }

    Engine::Vector3 Position{0};                              ///< World.
    Engine::Quaternion Rotation = Engine::k_IdentityRotation; ///< World.
    Engine::Vector3 Scale{1};                                 ///< Local.
};

} // namespace TqGame
