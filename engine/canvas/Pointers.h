#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

/// A mouse button or a finger, which counts as the left button. Positions are screen pixels.
struct PointerEvent
{
    MouseButton Which = MouseButton::Left;
    Vector2 Position{};
    Vector2 Delta{}; ///< Since the last event; for the wheel, its notches.
    Vector2 PressPosition{};
    Handle<SceneObject> Target; ///< The object under it now.
};

// What a component implements to hear of pointers. An event goes to the nearest object at or above the one that was
// hit with a running handler of its kind, and there to every such handler.

struct IPressHandler
{
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;

    /// Also when an object further up takes the press for a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
};

struct IClickHandler
{
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

struct IDragHandler
{
    virtual ~IDragHandler() = default;

    /// A press that may become a drag.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

struct IDropHandler
{
    virtual ~IDropHandler() = default;

    /// A drag is released over it. The drag ends afterwards.
    virtual void OnDrop(const PointerEvent& event) = 0;
};

struct IScrollHandler
{
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

struct ISelectHandler
{
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// Turns the frame's input into events for the canvases' objects.
namespace Pointers
{

/// The object that has the keyboard. A press elsewhere takes it away.
[[nodiscard]] Handle<SceneObject> Selected();
void Select(Handle<SceneObject> object);

/// Whether something that takes pointers lies at `position`: an object of a canvas, or a control of the immediate
/// GUI, which keeps a press that begins on it from everything below.
[[nodiscard]] bool IsOver(Vector2 position);

/// Whether a finger, or without any the mouse, is over something that takes pointers.
[[nodiscard]] bool IsOverCanvas();

/// The nearest object at or above `object` with a running `Handler`.
template <typename Handler>
[[nodiscard]] Handle<SceneObject> FindHandler(Handle<SceneObject> object)
{
    for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent().Get())
    {
        for (const auto& component : node->Owner().Components())
        {
            if (component->IsRunning() && dynamic_cast<Handler*>(component.get()))
                return node->Owner();
        }
    }
    return nullptr;
}

/// Calls the running handlers of that one object. What they throw is logged.
template <typename Handler, typename... Params, typename... Args>
void Send(Handle<SceneObject> object, void (Handler::*method)(Params...), const Args&... args)
{
    for (std::size_t i = 0; object && i < object->Components().size(); ++i)
    {
        Component* component = object->Components()[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component); handler && component->IsRunning())
            Log::Guard([&] { (handler->*method)(args...); });
    }
}

template <typename Handler>
void Bubble(Handle<SceneObject> object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event)
{
    Send(FindHandler<Handler>(object), method, event);
}

/// For the runtime.
void Process();
void Reset();

} // namespace Pointers
} // namespace Engine
