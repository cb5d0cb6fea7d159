/*
 * Turns anchors, pivot and size delta into a rectangle and a local position for the object's
 * transform. The setters store their inputs and end in Place, which measures against the parent's
 * rectangle, writes the transform, and passes a changed rectangle on to child rectangles and then
 * to the object's running listeners. Place also remembers the local position it wrote, so that
 * AnchoredPosition can tell when something else has moved the transform since.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<RectTransform> k_RectTransform;

} // namespace

RectTransform& RectTransform::Of(SceneObject& object)
{
    if (RectTransform* existing = Find(object))
        return *existing;
    RectTransform& added = *object.AddComponent<RectTransform>();
    added.FillParent();
    return added;
}

RectTransform* RectTransform::Find(const SceneObject& object)
{
    const Type kind = TypeOf<RectTransform>();
    for (const auto& component : object.Components())
    {
        // RectTransform is final, so comparing the exact kind misses no subclass and makes the
        // static cast valid.
        if (component->Kind() == kind)
            return static_cast<RectTransform*>(component.get());
    }
    return nullptr;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    m_AnchorMin = min;
    m_AnchorMax = max;
    // The anchored position does not depend on the anchors, so it is kept and the transform moves
    // instead. With a parent from -100 to 100 and position 10, going from anchors 0.5 to 0 takes
    // the local position from 10 to -90.
    Place(AnchoredPosition());
}

void RectTransform::SetPivot(Vector2 pivot)
{
    m_Pivot = pivot;
    Place(AnchoredPosition());
}

Vector2 RectTransform::AnchoredPosition() const
{
    // Adds whatever the transform has moved since Place last wrote it. If Place wrote 60 for
    // position 10 and the transform is now at 65, the result is 15.
    return m_Position + (Vector2(GetTransform().LocalPosition()) - m_LocalPosition);
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Place(position);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    m_SizeDelta = sizeDelta;
    Place(AnchoredPosition());
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max)
{
    m_SizeDelta = max - min;
    // Inverse of OffsetMin. Offsets 10 and -20 give a size delta of -30, and with pivot 0.5 a
    // position of 10 - 15 = -5.
    Place(min + m_SizeDelta * m_Pivot);
}

void RectTransform::FillParent()
{
    m_AnchorMin = Vector2(0);
    m_AnchorMax = Vector2(1);
    SetOffsets(Vector2(0), Vector2(0));
}

void RectTransform::SetSize(Axis axis, float size)
{
    const glm::length_t i = IndexOf(axis);
    // Solves the size formula in Place for the delta. In a parent 400 wide, anchors 0.25 and 0.75
    // span 200, so a size of 150 needs a delta of -50.
    m_SizeDelta[i] = size - ParentRect().Size[i] * (m_AnchorMax[i] - m_AnchorMin[i]);
    Place(AnchoredPosition());
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const glm::length_t i = IndexOf(AxisOf(edge));
    const bool fromMax = edge == Edge::Right || edge == Edge::Top;
    // With both anchors on one edge the space between them is zero, so the size delta is the size
    // itself.
    m_AnchorMin[i] = m_AnchorMax[i] = fromMax ? 1 : 0;
    m_SizeDelta[i] = size;

    Vector2 position = AnchoredPosition();
    // The position leads to the pivot, not to the near side. Inset 10, size 100 and pivot 0.5 give
    // -60 from the right edge and 60 from the left.
    position[i] = fromMax ? -inset - size * (1 - m_Pivot[i]) : inset + size * m_Pivot[i];
    Place(position);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    const Vector2 min = LocalRect().Min;
    const Vector2 max = LocalRect().Max();
    const auto at = [this](float x, float y) { return GetTransform().TransformPoint({x, y, 0}); };
    return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
}

Rect RectTransform::BoundsIn(const RectTransform& space) const
{
    // Starts inverted, so that the first corner sets both bounds.
    Vector2 min(std::numeric_limits<float>::infinity());
    Vector2 max = -min;
    for (const Vector3 corner : WorldCorners())
    {
        const Vector2 point = space.GetTransform().InverseTransformPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return {min, max - min};
}

RectTransform* RectTransform::Parent() const
{
    const Transform* parent = GetTransform().Parent().Get();
    return parent ? Find(parent->Owner()) : nullptr;
}

void RectTransform::SetParent(Handle<Transform> parent, bool worldPositionStays)
{
    // Read before the move, because a new parent changes what the local position means. It is
    // written back only if this component is still alive after the reparenting.
    const Vector3 world = GetTransform().Position();
    GetTransform().SetParent(parent, worldPositionStays);
    if (worldPositionStays && IsAlive())
        GetTransform().SetPosition(world);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
    const Canvas* root = Canvas::RootOf(Owner());
    return GetTransform().InverseTransformPoint(root ? root->ScreenToWorld(screen) : Vector3(screen, 0));
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen, Handle<Camera> camera) const
{
    if (!camera)
        return ScreenToLocal(screen);
    // The pixel is taken at the depth of this transform's position.
    const float distance = camera->WorldToScreenPoint(GetTransform().Position()).z;
    return GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({screen, distance}));
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const
{
    const Vector3 world = GetTransform().TransformPoint({local, 0});
    const Canvas* root = Canvas::RootOf(Owner());
    return root ? Engine::TransformPoint(root->WorldToScreen(), world) : world;
}

void RectTransform::Read(const Field& field)
{
    Vector4 margins{};
    const bool stretches = field.Read("margins", margins);
    if (stretches)
    {
        m_AnchorMin = Vector2(0);
        m_AnchorMax = Vector2(1);
    }
    // Sets both anchors, so it has to come before the two separate fields, which may then override
    // either one.
    if (field.Read("anchor", m_AnchorMin))
        m_AnchorMax = m_AnchorMin;
    field.Read("anchorMin", m_AnchorMin);
    field.Read("anchorMax", m_AnchorMax);
    field.Read("pivot", m_Pivot);
    // Margins are left, bottom, right, top, and replace size and position. 10, 20, 30, 40 become
    // offsets (10, 20) and (-30, -40). The pivot must be read by now, since SetOffsets uses it.
    if (stretches)
        return SetOffsets({margins.x, margins.y}, {-margins.z, -margins.w});

    field.Read("size", m_SizeDelta);
    Place(field.ValueOr("position", Vector2(0)));
}

void RectTransform::OnParentChanged()
{
    if (Parent() == m_PlacedIn)
        return;

    // A move that kept the world position has rewritten the local one, which then is the truth.
    const Vector2 local = GetTransform().LocalPosition();
    // If the local position is still the one Place wrote, the anchored position carries over to
    // the new parent.
    Place(local == m_LocalPosition ? m_Position : local - AnchorPoint());
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = Parent();
    return parent ? parent->LocalRect() : Rect();
}

Vector2 RectTransform::AnchorPoint() const
{
    const Rect parent = ParentRect();
    // The pivot picks the point between the anchors. With anchors 0 and 1, pivot 0.25 and a parent
    // starting at -100 with size 400, it is -100 + 100 = 0.
    return parent.Min + parent.Size * glm::mix(m_AnchorMin, m_AnchorMax, m_Pivot);
}

void RectTransform::Place(Vector2 anchoredPosition)
{
    m_PlacedIn = Parent();
    m_Position = anchoredPosition;
    m_LocalPosition = AnchorPoint() + anchoredPosition;
    GetTransform().SetLocalPosition({m_LocalPosition, GetTransform().LocalPosition().z});

    const Rect before{m_Min, m_Size};
    m_Size = ParentRect().Size * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    // LocalRect uses the new size, so this must follow the line above. The minimum is compared as
    // well because a new pivot shifts the rectangle without resizing it.
    m_Min = LocalRect().Min;
    // Children are placed relative to this local rectangle, so a mere move ends here and they
    // follow through their transforms.
    if (LocalRect() == before)
        return;

    for (std::size_t i = 0; i < Owner().Children().size(); ++i)
    {
        if (RectTransform* child = Find(*Owner().Children()[i]))
            child->Place(child->AnchoredPosition());
    }
    // Listeners come after the children, so they find those already placed. Indexing with a fresh
    // size each time holds up when a callback changes the list, where an iterator could dangle.
    for (std::size_t i = 0; i < Owner().Components().size(); ++i)
    {
        auto* listener = dynamic_cast<RectComponent*>(Owner().Components()[i].get());
        if (listener && listener->IsRunning())
            listener->OnRectChanged();
    }
}

RectTransform& RectComponent::GetRect() const
{
    if (RectTransform* rect = m_Rect.Get())
        return *rect;
    // Reached only while the cached handle yields nothing. Later calls skip the search.
    RectTransform& rect = RectTransform::Of(Owner());
    m_Rect = rect;
    return rect;
}

} // namespace Engine
