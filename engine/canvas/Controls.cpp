/*
 * Turns pointer events into presses, clicks and slider values. A left press on a usable control
 * sets the held flag, the release moves it into the completed flag, and a button's click counts
 * only if it finds that flag set, so the release must arrive before the click. A slider turns the
 * pointer's place on its track into a value for SetValue, which limits it, moves the parts and
 * then tells listeners.
 */
#include "engine/canvas/Controls.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<Button> k_Button;
const ComponentRegistration<Slider> k_Slider;

constexpr Color k_HeldTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color k_DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

} // namespace

bool Control::IsInteractable() const
{
    return m_Interactable && CanvasGroup::AllowsInteraction(Owner());
}

void Control::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    // Ends a press but never starts one, so switching back on under a held button yields no click.
    m_Held &= interactable;
    ShowState();
}

void Control::CancelPress()
{
    m_Held = m_Completed = false;
    ShowState();
}

void Control::OnPointerDown(const PointerEvent& event)
{
    if (!Accepts(event))
        return;
    m_Held = true;
    ShowState();
    Pointers::Select(Owner());
}

void Control::OnPointerUp(const PointerEvent& event)
{
    if (event.Which == MouseButton::Left)
        m_Completed = std::exchange(m_Held, false);
    ShowState();
}

void Control::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("interactable", m_Interactable);
}

bool Control::Accepts(const PointerEvent& event) const
{
    return event.Which == MouseButton::Left && IsInteractable();
}

void Control::ShowState() const
{
    if (const Handle<Graphic> graphic = Owner().GetComponent<Graphic>())
        graphic->Tint = !m_Interactable ? k_DisabledTint : (m_Held ? k_HeldTint : k_White);
}

void Button::OnPointerClick(const PointerEvent& event)
{
    if (Accepts(event) && TakeCompletedPress())
        m_Clicked.Raise();
}

void Slider::SetValue(float value)
{
    // fmax passes over a NaN, so a NaN value becomes the minimum.
    value = std::fmin(std::fmax(value, m_Min), m_Max);
    if (m_WholeNumbers)
        value = std::round(value);
    const bool changed = std::exchange(m_Value, value) != value;
    // Needed for an unchanged value too: the setters for direction and parts come here to have the
    // parts placed again.
    PlaceParts();
    if (changed)
        ValueChanged.Raise(value);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    if (!Accepts(event))
        return;
    // The track is the parent of the handle, or of the fill if there is no handle.
    const Handle<RectTransform> part = m_Handle ? m_Handle : m_Fill;
    const RectTransform& track = part && part->Parent() ? *part->Parent() : GetRect();
    const float share = ((track.ScreenToLocal(event.Position) - track.LocalRect().Min) / track.Size())[AxisIndex()];
    SetNormalizedValue(IsReversed() ? 1 - share : share);
}

void Slider::Read(const Field& field)
{
    Control::Read(field);
    field.Read("fill", m_Fill);
    field.Read("handle", m_Handle);
    field.Read("direction", m_Direction);
    field.Read("min", m_Min);
    field.Read("max", m_Max);
    field.Read("value", m_Value);
    field.Read("wholeNumbers", m_WholeNumbers);
}

void Slider::OnEnable()
{
    Control::OnEnable();
    // Read stores the value as it finds it, so it is limited here, which may raise ValueChanged.
    SetValue(m_Value);
}

bool Slider::IsReversed() const
{
    return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

void Slider::PlaceParts() const
{
    const auto span = [axis = AxisIndex()](Handle<RectTransform> part, float from, float to) {
        Vector2 min(0);
        Vector2 max(1);
        min[axis] = from;
        max[axis] = to;
        if (part)
            part->SetAnchors(min, max);
    };
    // At a normalized value of 0.25 a reversed slider gets 0.75, and its fill spans 0.75 to 1.
    const float at = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    span(m_Fill, IsReversed() ? at : 0, IsReversed() ? 1 : at);
    span(m_Handle, at, at);
}

} // namespace Engine
