#pragma once

#include "engine/scene/SceneObject.h"

#include <array>

namespace Engine
{

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectClip;

enum class Axis
{
    Horizontal,
    Vertical
};

/// The index of an axis in a vector.
[[nodiscard]] constexpr glm::length_t IndexOf(Axis axis)
{
    return axis == Axis::Horizontal ? 0 : 1;
}

enum class Edge
{
    Left,
    Right,
    Top,
    Bottom
};

[[nodiscard]] constexpr Axis AxisOf(Edge edge)
{
    return edge == Edge::Top || edge == Edge::Bottom ? Axis::Vertical : Axis::Horizontal;
}

/// A rectangle placed relative to its parent's. The anchors are fractions of the parent's rectangle; the pivot is the
/// fraction of its own at which its transform sits. Every change takes effect at once, below it too. Moving the
/// transform directly moves the anchored position.
class RectTransform final : public Component
{
public:
    /// The object's own. One that fills its parent is added when it has none.
    static RectTransform& Of(SceneObject& object);
    [[nodiscard]] static RectTransform* Find(const SceneObject& object);

    [[nodiscard]] Vector2 AnchorMin() const { return m_AnchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const { return m_AnchorMax; }
    [[nodiscard]] Vector2 Pivot() const { return m_Pivot; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);

    /// From the point between the anchors to the pivot.
    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// How much larger it is than the space between its anchors.
    [[nodiscard]] Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);

    /// From each anchor to the matching corner.
    [[nodiscard]] Vector2 OffsetMin() const { return AnchoredPosition() - m_SizeDelta * m_Pivot; }
    [[nodiscard]] Vector2 OffsetMax() const { return OffsetMin() + m_SizeDelta; }
    void SetOffsets(Vector2 min, Vector2 max);
    void FillParent();

    [[nodiscard]] Vector2 Size() const { return m_Size; }
    [[nodiscard]] Rect LocalRect() const { return {-m_Size * m_Pivot, m_Size}; }

    /// Keeps the anchors.
    void SetSize(Axis axis, float size);

    /// Anchors it to that edge of its parent, on that axis alone.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector3, 4> WorldCorners() const;

    /// The box around it in another rectangle's local space.
    [[nodiscard]] Rect BoundsIn(const RectTransform& space) const;

    [[nodiscard]] RectTransform* Parent() const;
    void SetParent(Handle<Transform> parent, bool worldPositionStays);

    /// Where a pixel lies in its local space, seen through `camera`, or else as its canvas shows it.
    [[nodiscard]] Vector2 ScreenToLocal(Vector2 screen) const;
    [[nodiscard]] Vector2 ScreenToLocal(Vector2 screen, Handle<Camera> camera) const;
    [[nodiscard]] Vector2 LocalToScreen(Vector2 local) const;
    [[nodiscard]] Vector2 ScreenCenter() const { return LocalToScreen(LocalRect().Center()); }

    void Read(const Field& field) override;

    /// The running components of its object that shape the drawing, which enter themselves here.
    struct Roles
    {
        Graphic* Drawn = nullptr;
        CanvasGroup* Group = nullptr;
        RectClip* Clip = nullptr;
        Canvas* OwnCanvas = nullptr;
    };
    Roles Running;

private:
    void Awake() override { Place(AnchoredPosition()); }
    void OnParentChanged() override;

    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vector2 AnchorPoint() const;
    void Place(Vector2 anchoredPosition);

    Vector2 m_AnchorMin{0.5f};
    Vector2 m_AnchorMax{0.5f};
    Vector2 m_Pivot{0.5f};
    Vector2 m_SizeDelta{100};
    Vector2 m_Position{0};

    // As Place left them.
    Vector2 m_Size{0};
    Vector2 m_Min{0};
    Vector2 m_LocalPosition{0};
    const RectTransform* m_PlacedIn = nullptr; ///< Only compared.
};

/// Base of the components that work on their object's rectangle, and give it one when it has none.
class RectComponent : public Component
{
public:
    [[nodiscard]] RectTransform& GetRect() const;

    void Read(const Field&) override { std::ignore = GetRect(); }

protected:
    /// Its size or pivot is another. Only while it is running.
    virtual void OnRectChanged() {}

private:
    friend class RectTransform;

    mutable Handle<RectTransform> m_Rect;
};

} // namespace Engine
