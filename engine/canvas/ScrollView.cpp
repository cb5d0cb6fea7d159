/*
 * Moves a content rectangle in response to dragging and the wheel, and keeps it gliding after
 * release. Drag events move the content at once and also add up in m_Dragged, which LateUpdate
 * turns into a velocity while the drag lasts and spends as a fading glide afterwards. All movement
 * goes through MoveBy, which holds the content to its ends.
 */
#include "engine/canvas/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<ScrollView> k_ScrollView;

constexpr float k_SpeedKeptPerSecond = 0.135f;
constexpr float k_RestingSpeed = 5;
constexpr float k_SpeedFollowRate = 10; ///< How quickly the speed follows the finger's, a second.
constexpr float k_UnitsPerNotch = 60;
constexpr float k_Slack = 0.01f; ///< Rounding must not keep the content moving.

} // namespace

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    m_Dragging |= event.Which == MouseButton::Left;
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    if (!m_Dragging || event.Which != MouseButton::Left)
        return;
    // Converting both ends of the step to local space accounts for the scale and rotation of the
    // viewport.
    const Vector2 delta =
        Viewport().ScreenToLocal(event.Position) - Viewport().ScreenToLocal(event.Position - event.Delta);
    m_Dragged += delta;
    MoveBy(delta);
}

void ScrollView::OnEndDrag(const PointerEvent& event)
{
    m_Dragging &= event.Which != MouseButton::Left;
}

void ScrollView::OnScroll(const PointerEvent& event)
{
    StopMovement();
    // A view that scrolls only sideways takes the vertical wheel too: a delta of (0, -1) becomes
    // (1, 0), which moves the content by -60.
    const Vector2 notches = m_Scrolls.y ? event.Delta : Vector2(event.Delta.x - event.Delta.y, 0);
    MoveBy(notches * -k_UnitsPerNotch);
}

void ScrollView::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("content", m_Content);
    field.Read("viewport", m_Viewport);
    field.Read("horizontal", m_Scrolls.x);
    field.Read("vertical", m_Scrolls.y);
    field.Read("inertia", m_Inertia);
}

void ScrollView::LateUpdate()
{
    const float delta = Time::UnscaledDelta();
    // Emptied even when no drag is active, so that nothing is left over for the next one.
    const Vector2 dragged = std::exchange(m_Dragged, Vector2(0));
    if (m_Dragging)
    {
        // Blending evens out jerky input. 4 units in 0.02 s are 200 a second, and with weight 0.2
        // a resting view reaches 40. The check on delta avoids a division by zero.
        if (m_Inertia && delta > 0)
            m_Velocity = Lerp(m_Velocity, dragged / delta, delta * k_SpeedFollowRate);
        return;
    }

    // The power makes the decay independent of frame rate: 1000 falls to about 367 after half a
    // second and to 135 after one.
    m_Velocity *= std::pow(k_SpeedKeptPerSecond, delta);
    if (glm::length(m_Velocity) < k_RestingSpeed)
        StopMovement();
    MoveBy(m_Velocity * delta); // even at rest, since the content may have shrunk
}

void ScrollView::OnDisable()
{
    m_Dragging = false;
    StopMovement();
}

void ScrollView::MoveBy(Vector2 delta)
{
    if (!m_Content)
        return;
    const Rect view = Viewport().LocalRect();
    const Rect content = m_Content->BoundsIn(Viewport());
    for (glm::length_t i = 0; i < 2; ++i)
    {
        // Content that is too small rests where its pivot puts it.
        const float spare = std::max(view.Size[i] - content.Size[i], 0.0f);
        const float most = view.Min[i] - content.Min[i] + spare * m_Content->Pivot()[i];
        // Bounds of the step, not of the position. For a view from 0 to 100 and content from -30
        // to 170, the step may run from -70 to 30. Smaller content gets equal bounds, hence one
        // resting place.
        const float least = most - std::max(content.Size[i] - view.Size[i], 0.0f);
        const float allowed = m_Scrolls[i] ? std::clamp(delta[i], least, most) : 0;
        // Reaching an end stops the glide on this axis only.
        if (allowed != delta[i])
            m_Velocity[i] = 0;
        delta[i] = std::abs(allowed) > k_Slack ? allowed : 0;
    }
    if (delta != Vector2(0))
        m_Content->SetAnchoredPosition(m_Content->AnchoredPosition() + delta);
}

} // namespace Engine
