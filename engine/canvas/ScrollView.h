#pragma once

#include "engine/canvas/Pointers.h"
#include "engine/canvas/RectTransform.h"

namespace Engine
{

/// Moves its content behind a viewport by drag and wheel, and lets it glide on after a flick. The content never
/// leaves a gap at either end, unless it is the smaller of the two.
class ScrollView final : public RectComponent, public IDragHandler, public IScrollHandler
{
public:
    [[nodiscard]] Handle<RectTransform> Content() const { return m_Content; }

    /// Its own rectangle unless another was named.
    [[nodiscard]] RectTransform& Viewport() const { return m_Viewport ? *m_Viewport : GetRect(); }

    [[nodiscard]] bool Scrolls(Axis axis) const { return m_Scrolls[IndexOf(axis)]; }
    void StopMovement() { m_Velocity = Vector2(0); }

    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void Read(const Field& field) override;

private:
    void LateUpdate() override;
    void OnDisable() override;

    /// As far as the ends allow.
    void MoveBy(Vector2 delta);

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    glm::bvec2 m_Scrolls{false, true};
    bool m_Inertia = true;
    bool m_Dragging = false;
    Vector2 m_Velocity{0}; ///< Units a second.
    Vector2 m_Dragged{0};  ///< In this frame.
};

} // namespace Engine
