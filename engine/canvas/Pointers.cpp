/*
 * Turns the frame's mouse, touch and wheel input into calls on scene objects. A Press lives from
 * down to up: it looks up its handlers once at the start and keeps sending to them even when the
 * pointer has moved off. Process advances the presses, keeping one slot for each button and one
 * entry for each finger. The selected object is shared by all of them and changes through Select,
 * which informs both the old and the new one.
 */
#include "engine/canvas/Pointers.h"

#include "engine/canvas/Canvas.h"
#include "engine/gui/Gui.h"

#include <algorithm>

namespace Engine::Pointers
{
namespace
{

constexpr float k_DragThreshold = 10; ///< Pixels.

/// One press, from down to up.
class Press
{
public:
    Press(MouseButton button, Vector2 position) : m_Event{button, position, {}, position, Canvases::Raycast(position)}
    {
        m_Pressed = FindHandler<IPressHandler>(m_Event.Target);
        m_Clicked = FindHandler<IClickHandler>(m_Event.Target);
        m_Dragged = FindHandler<IDragHandler>(m_Event.Target);

        // The old selection ends before the press is sent, so its handlers finish before the new
        // target reacts. A press within the selected object leaves it selected.
        if (FindHandler<ISelectHandler>(m_Event.Target) != Selected())
            Select(nullptr);
        Send(m_Pressed, &IPressHandler::OnPointerDown, m_Event);
        Send(m_Dragged, &IDragHandler::OnPotentialDrag, m_Event);
    }

    void MoveTo(Vector2 position)
    {
        if (position == m_Event.Position)
            return;
        m_Event.Delta = position - std::exchange(m_Event.Position, position);
        m_Event.Target = Canvases::Raycast(position);

        // Measured from where the press began, so small steps add up: 6 and then 5 pixels the same
        // way start a drag. The move that starts it also sends the first OnDrag.
        if (!m_Dragging && m_Dragged && glm::distance(position, m_Event.PressPosition) >= k_DragThreshold)
            BeginDrag();
        if (m_Dragging)
            Send(m_Dragged, &IDragHandler::OnDrag, m_Event);
    }

    void Release()
    {
        // Cast again because objects may have moved under a pointer that stood still.
        m_Event.Target = Canvases::Raycast(m_Event.Position);
        Send(m_Pressed, &IPressHandler::OnPointerUp, m_Event);
        // A click needs the release to find the same click handler as the press. After a drag
        // m_Clicked is null, and sending to null does nothing.
        if (FindHandler<IClickHandler>(m_Event.Target) == m_Clicked)
            Send(m_Clicked, &IClickHandler::OnPointerClick, m_Event);
        if (!m_Dragging)
            return;
        Bubble(m_Event.Target, &IDropHandler::OnDrop, m_Event);
        Send(m_Dragged, &IDragHandler::OnEndDrag, m_Event);
    }

private:
    void BeginDrag()
    {
        m_Dragging = true;
        m_Clicked = nullptr;
        Send(m_Dragged, &IDragHandler::OnBeginDrag, m_Event);
        // The pressed object gets its up event now and is forgotten, so Release does not send it a
        // second one. If it is also the dragged object, it waits for the real release.
        if (m_Pressed != m_Dragged)
            Send(std::exchange(m_Pressed, nullptr), &IPressHandler::OnPointerUp, m_Event);
    }

    PointerEvent m_Event;
    Handle<SceneObject> m_Pressed;
    Handle<SceneObject> m_Clicked;
    Handle<SceneObject> m_Dragged;
    bool m_Dragging = false;
};

std::array<std::optional<Press>, 3> s_Buttons;
std::array<bool, 3> s_ButtonsOnGui{}; ///< Held since a press on a control of the immediate GUI, which takes it whole.
std::vector<std::pair<std::int64_t, Press>> s_Fingers;
Handle<SceneObject> s_Selected;

void ProcessButton(MouseButton button)
{
    std::optional<Press>& press = s_Buttons[static_cast<std::size_t>(button)];
    bool& onGui = s_ButtonsOnGui[static_cast<std::size_t>(button)];
    if (press)
        press->MoveTo(Input::MousePosition());
    if (!Input::IsDown(button))
        onGui = false;
    else if (!press && !onGui && Gui::Covers(Input::MousePosition()))
        onGui = true;
    if (!press && !onGui && Input::IsDown(button))
        press.emplace(button, Input::MousePosition());
    else if (press && !Input::IsDown(button))
        std::exchange(press, std::nullopt)->Release();
}

void ProcessTouch(const Touch& touch)
{
    // A touch that begins on the GUI gets no entry, so its later phases find nothing below and are
    // ignored.
    if (touch.Phase == TouchPhase::Began && !Gui::Covers(touch.Position))
        s_Fingers.emplace_back(touch.Id, Press(MouseButton::Left, touch.Position));
    const auto finger = std::ranges::find(s_Fingers, touch.Id, &std::pair<std::int64_t, Press>::first);
    if (finger == s_Fingers.end())
        return;
    finger->second.MoveTo(touch.Position);
    if (touch.Phase != TouchPhase::Ended)
        return;
    finger->second.Release();
    s_Fingers.erase(finger);
}

} // namespace

Handle<SceneObject> Selected()
{
    return s_Selected;
}

void Select(Handle<SceneObject> object)
{
    if (object == s_Selected)
        return;
    // The new selection is stored before OnDeselect is sent. If a handler there selects something
    // else, the test below keeps this object from hearing a stale OnSelect.
    Send(std::exchange(s_Selected, object), &ISelectHandler::OnDeselect);
    if (s_Selected == object)
        Send(object, &ISelectHandler::OnSelect);
}

bool IsOver(Vector2 position)
{
    return Gui::Covers(position) || static_cast<bool>(Canvases::Raycast(position));
}

bool IsOverCanvas()
{
    return Input::Touches().empty() ? IsOver(Input::MousePosition())
                                    : std::ranges::any_of(Input::Touches(), IsOver, &Touch::Position);
}

void Process()
{
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        ProcessButton(button);
    for (const Touch& touch : Input::Touches())
        ProcessTouch(touch);

    const Vector2 position = Input::MousePosition();
    if (Input::WheelDelta() == Vector2(0) || Gui::Covers(position))
        return;
    const PointerEvent event{MouseButton::Middle, position, Input::WheelDelta(), position, Canvases::Raycast(position)};
    Bubble(event.Target, &IScrollHandler::OnScroll, event);
}

// Drops presses and the selection without sending any up, drag end or deselect events.
void Reset()
{
    s_Buttons = {};
    s_ButtonsOnGui = {};
    s_Fingers.clear();
    s_Selected = nullptr;
}

} // namespace Engine::Pointers
