#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine
{

/// A scene object's pose and its place in the hierarchy. Every object has exactly one. World values are worked out
/// when they are asked for, and kept until something above them moves.
class Transform final : public Component
{
public:
    [[nodiscard]] Vector3 LocalPosition() const { return m_LocalPosition; }
    [[nodiscard]] Quaternion LocalRotation() const { return m_LocalRotation; }
    [[nodiscard]] Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);

    [[nodiscard]] Vector3 Position() const { return LocalToWorld()[3]; }
    [[nodiscard]] Quaternion Rotation() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    /// The product of the scales above it; exact unless a rotated child sits under an uneven scale.
    [[nodiscard]] Vector3 WorldScale() const;
    [[nodiscard]] Vector3 Forward() const { return Rotation() * k_Forward; }

    [[nodiscard]] const Matrix4x4& LocalToWorld() const;
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const { return Engine::TransformPoint(LocalToWorld(), local); }

    /// Along an axis whose scale is 0 the answer is 0.
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    /// Raised whenever its pose or that of an ancestor changes. Only its user lowers it.
    [[nodiscard]] bool HasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed) { m_HasChanged = changed; }

    [[nodiscard]] Handle<Transform> Parent() const;

    /// An absent parent makes it a root of its scene. Its own descendant is an InvalidOperationException.
    void SetParent(Handle<Transform> parent, bool worldPositionStays = true);

    [[nodiscard]] std::int32_t ChildCount() const;
    [[nodiscard]] Transform& GetChild(std::int32_t index) const;

    /// The descendant at a path of names, such as "body/title", active or not.
    [[nodiscard]] Handle<Transform> Find(std::string_view path) const;

    /// True for the transform itself too.
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    [[nodiscard]] std::int32_t SiblingIndex() const;

    /// The index is clamped.
    void SetSiblingIndex(std::int32_t index);

    /// A transform ends only with its object, so this destroys the object.
    void DestroyNow() override;

private:
    friend class SceneObject;

    [[nodiscard]] Transform* ParentOrNull() const;
    void MarkMoved();

    Vector3 m_LocalPosition{0};
    Quaternion m_LocalRotation = k_IdentityRotation;
    Vector3 m_LocalScale{1};
    mutable Matrix4x4 m_LocalToWorld{1};
    mutable bool m_MatrixIsStale = false;
    bool m_HasChanged = true;
};

} // namespace Engine
