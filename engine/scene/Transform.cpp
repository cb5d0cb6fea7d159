/*
 * Stores the pose relative to the parent and derives world values by climbing the parent chain.
 * Setters convert world input to local values and call MarkMoved, which flags the whole subtree;
 * LocalToWorld then rebuilds a matrix only when it is asked for. Changes of parent are checked
 * here and carried out by SceneObject::MoveTo.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine
{
namespace
{

// A zero divisor gives 0 on that axis instead of an infinity: (6, 5, 4) by (2, 0, 4) is (3, 0, 1).
Vector3 DivideOrZero(Vector3 value, Vector3 divisor)
{
    for (glm::length_t axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

} // namespace

void Transform::SetLocalPosition(Vector3 position)
{
    if (std::exchange(m_LocalPosition, position) != position)
        MarkMoved();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    if (std::exchange(m_LocalRotation, rotation) != rotation)
        MarkMoved();
}

void Transform::SetLocalScale(Vector3 scale)
{
    if (std::exchange(m_LocalScale, scale) != scale)
        MarkMoved();
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = ParentOrNull();
    return parent ? parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetPosition(Vector3 position)
{
    const Transform* parent = ParentOrNull();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

// The conjugate undoes the parent's rotation only for unit quaternions, so rotations have to be
// normalised.
void Transform::SetRotation(Quaternion rotation)
{
    const Transform* parent = ParentOrNull();
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

// Multiplies axis by axis and ignores rotation, so it only approximates the stretch of a turned
// child under an unevenly scaled parent.
Vector3 Transform::WorldScale() const
{
    const Transform* parent = ParentOrNull();
    return parent ? parent->WorldScale() * m_LocalScale : m_LocalScale;
}

// The recursion refreshes stale ancestors first, so a fresh matrix implies fresh ones above it.
const Matrix4x4& Transform::LocalToWorld() const
{
    if (std::exchange(m_MatrixIsStale, false))
    {
        const Matrix4x4 local = TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        const Transform* parent = ParentOrNull();
        m_LocalToWorld = parent ? parent->LocalToWorld() * local : local;
    }
    return m_LocalToWorld;
}

// Undoes the outermost transform first, then position, rotation and scale. Without parent or
// rotation, a position of 1 and a scale of 2 take a world 7 to (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Transform* parent = ParentOrNull();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::conjugate(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale);
}

Handle<Transform> Transform::Parent() const
{
    return ParentOrNull();
}

void Transform::SetParent(Handle<Transform> parent, bool worldPositionStays)
{
    const Transform* target = parent.Get();
    if (target == ParentOrNull() || Owner().IsBeingDestroyed())
        return;
    // IsChildOf also holds for the transform itself. A cycle would cut the subtree off from its
    // scene and make the climbs endless.
    if (target && target->IsChildOf(*this))
        throw InvalidOperationException("'" + Name() + "' cannot become a child of itself.");

    if (worldPositionStays)
    {
        // The whole world pose is read before the first local value changes, since it is derived
        // from them. The fields are written directly because MoveTo marks the transform as moved.
        const Vector3 position = Position();
        const Quaternion rotation = Rotation();
        const Vector3 scale = WorldScale();
        m_LocalPosition = target ? target->InverseTransformPoint(position) : position;
        m_LocalRotation = target ? glm::conjugate(target->Rotation()) * rotation : rotation;
        m_LocalScale = target ? DivideOrZero(scale, target->WorldScale()) : scale;
    }
    Owner().MoveTo(target ? &target->Owner() : nullptr, *Owner().GetScene());
}

std::int32_t Transform::ChildCount() const
{
    return static_cast<std::int32_t>(Owner().Children().size());
}

Transform& Transform::GetChild(std::int32_t index) const
{
    const auto& children = Owner().Children();
    return children[CheckIndex(index, children.size())]->GetTransform();
}

// Finds inactive objects too, unlike SceneObject::Find.
Handle<Transform> Transform::Find(std::string_view path) const
{
    const SceneObject* found = SceneObject::FindAmong(Owner().Children(), path, false);
    return found ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    const Transform* parent = ParentOrNull();
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

std::int32_t Transform::SiblingIndex() const
{
    return static_cast<std::int32_t>(Owner().Place() - Owner().Siblings().begin());
}

void Transform::SetSiblingIndex(std::int32_t index)
{
    SceneObject::List& siblings = Owner().Siblings();
    const auto from = Owner().Place();
    const auto to = siblings.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings) - 1);
    if (from == to)
        return;
    // Rotating shifts only the objects in between. In A B C D, moving A to index 2 gives B C A D,
    // and moving D to 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    SceneObject::NotifyChildrenChanged(Owner().m_Parent);
}

void Transform::DestroyNow()
{
    Owner().DestroyNow();
}

Transform* Transform::ParentOrNull() const
{
    const SceneObject* parent = Owner().m_Parent;
    return parent ? &parent->GetTransform() : nullptr;
}

// Does not stop at a child that is already stale, because m_HasChanged has to be set below it as
// well.
void Transform::MarkMoved()
{
    m_MatrixIsStale = true;
    m_HasChanged = true;
    for (const auto& child : Owner().Children())
        child->GetTransform().MarkMoved();
}

} // namespace Engine
