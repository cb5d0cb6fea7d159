#pragma once

#include "engine/core/Handle.h"
#include "engine/entities/Entity.h"
#include "engine/math/Math.h"

namespace Engine
{
class Transform;
}

namespace TqGame::TqEcs
{

/// A world pose.
struct UTransform
{
    UTransform() = default;
    explicit UTransform(Engine::Vector3 position, Engine::Quaternion rotation = Engine::k_IdentityRotation,
                        Engine::Vector3 scale = Engine::Vector3(1))
        : Position(position), Rotation(rotation), Scale(scale)
    {
    }

    /// Its world position and rotation and its local scale; the neutral pose for an absent one.
    explicit UTransform(Engine::Handle<Engine::Transform> transform);

    Engine::Vector3 Position{};
    Engine::Quaternion Rotation{};
    Engine::Vector3 Scale{};
};

/// A pose relative to a parent.
struct ULocalTransform
{
    ULocalTransform() = default;
    ULocalTransform(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale)
        : Position(position), Rotation(rotation), Scale(scale)
    {
    }

    explicit ULocalTransform(const UTransform& transform)
        : ULocalTransform(transform.Position, transform.Rotation, transform.Scale)
    {
    }

    /// The world pose. The parent's scale applies along the world's axes, after its rotation.
    [[nodiscard]] UTransform UpdateByParent(const UTransform& parentTransform) const;

    Engine::Vector3 Position{};
    Engine::Quaternion Rotation{};
    Engine::Vector3 Scale{};
};

/// Groups the children of one parent into the same chunks.
struct USharedParent
{
    static constexpr auto k_Kind = Engine::ComponentKind::Shared;

    Engine::Entity Parent;
};

struct UParent
{
    UParent() = default;
    explicit UParent(USharedParent shareP) : Parent(shareP.Parent) {}

    Engine::Entity Parent;
};

struct UEnable
{
    UEnable() = default;
    explicit UEnable(bool enable) : ParentEnable(true), EnableSelf(enable) {}

    [[nodiscard]] bool Enable() const { return ParentEnable && EnableSelf; }

    bool ParentEnable = false;
    bool EnableSelf = false;
};

struct UBounds
{
    UBounds() = default;
    UBounds(Engine::Vector3 center, Engine::Vector3 size) : Center(center), Size(size) {}
    explicit UBounds(const Engine::Bounds& bounds) : UBounds(bounds.Center, bounds.Size * 0.5f) {}

    Engine::Vector3 Center{};
    Engine::Vector3 Size{}; ///< Half of the full size.
};

/// Frame stamps, of an entity and of a whole chunk.
struct UVersion
{
    std::int32_t Version = 0;
};

struct UChunkVersion
{
    std::int32_t Version = 0;
};

/// Has an entity's UVersion stamped in every frame.
struct UAlwaysUpdateVersion
{
};

} // namespace TqGame::TqEcs
