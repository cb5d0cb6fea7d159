/*
 * Turns SDL events into a picture of mouse, touch, keys and text that holds still for a frame.
 * Receive translates an event and Inject queues it; nothing changes until BeginFrame applies the
 * queue in order, up to the first event that an Apply refuses. That event and those behind it wait
 * for the next frame. The getters read the one static Devices, which has no lock, so everything
 * here belongs on one thread.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/graphics/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>

namespace Engine::Input
{
namespace
{

// Several codes may share one Key, and Android's back button counts as Escape. Codes not listed
// arrive as Key::Other.
constexpr std::pair<SDL_Keycode, Key> k_Keys[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_a, Key::A},
    {SDLK_c, Key::C},
    {SDLK_v, Key::V},
    {SDLK_x, Key::X},
    {SDLK_F12, Key::F12},
};

/// Each Apply takes one event into the state, or refuses it until the next frame.
struct Devices
{
    // Once a button has changed, the pointer stays where that happened for the rest of the frame,
    // so a click is read at its own position.
    bool Apply(const MouseMoved& event)
    {
        if (!ButtonChanged)
            Mouse = event.Position;
        return !ButtonChanged;
    }

    bool Apply(const MouseButtonChanged& event)
    {
        // Sets the flag and tests its old value in one step; the second change of a frame finds it
        // set and waits.
        if (std::exchange(ButtonChanged, true))
            return false;
        Buttons.set(static_cast<std::size_t>(event.Which), event.Down);
        return true;
    }

    bool Apply(const WheelTurned& event)
    {
        Wheel += event.Notches;
        return true;
    }

    bool Apply(const TouchChanged& event)
    {
        const auto touch = std::ranges::find(Fingers, event.Id, &Touch::Id);
        if (touch == Fingers.end())
        {
            // A movement of an unknown finger also starts a touch. A lift of one is dropped but
            // reported as taken, or it would block the queue.
            if (event.Down)
                Fingers.push_back({event.Id, event.Position, Vector2(0), event.Position, event.Pressure});
            return true;
        }
        // Began must be seen for a frame before it turns into Moved or Ended, and an ended touch
        // must be erased before its Id can land again.
        if (touch->Phase == TouchPhase::Began || touch->Phase == TouchPhase::Ended)
            return false;

        // Adds up over the frame: from x = 10, moves to 13 and 18 give 3 + 5 = 8.
        touch->Delta += event.Position - std::exchange(touch->Position, event.Position);
        touch->Pressure = event.Pressure;
        touch->Phase = event.Down ? TouchPhase::Moved : TouchPhase::Ended;
        return true;
    }

    bool Apply(const KeyChanged& event)
    {
        // A modifier waits until the keys before it have been read under the old state.
        const bool isModifier = event.Which == Key::Shift || event.Which == Key::Control;
        // Of Shift down, A down, Shift up, this frame takes the first two, and the release opens
        // the next one.
        if (isModifier && KeyPressed)
            return false;
        KeyPressed |= event.Down && !isModifier;
        Keys.set(static_cast<std::size_t>(event.Which), event.Down);
        return true;
    }

    // Typed text ends the composition, so this clears it. The characters themselves are read from
    // Events.
    bool Apply(const TextTyped&) { return Apply(TextComposed{}); }

    bool Apply(const TextComposed& event)
    {
        Composed = event.Text;
        return true;
    }

    // Received but not yet applied; Taken holds what the current frame has applied.
    std::vector<InputEvent> Queue;
    std::vector<InputEvent> Taken;
    Vector2 Mouse{};
    Vector2 Wheel{};
    std::bitset<3> Buttons;
    // Indexed by the value of Key. A value of 32 or more would make set and test throw.
    std::bitset<32> Keys;
    std::vector<Touch> Fingers;
    std::string Composed;
    std::string OwnClipboard;
    bool ButtonChanged = false; ///< These two are about this frame.
    bool KeyPressed = false;
    bool HasTouch = false;
    bool TextInput = false;
};

Devices s_Devices;

bool HasVideo()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

/// The system counts from the top left, and in points, which on a dense display are several pixels.
Vector2 FromWindow(std::uint32_t windowId, Int2 point)
{
    // Stands in when the window is unknown, which makes the scale 1.
    Int2 size = Screen::Size();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &size.x, &size.y);
    // In a window of 800 x 600 points on a screen of 1600 x 1200 pixels, (10, 0) becomes (10, 599)
    // and then (20, 1198). The lower bound of 1 avoids dividing by zero.
    return Vector2(point.x, size.y - 1 - point.y) * (Vector2(Screen::Size()) / Vector2(glm::max(size, Int2(1))));
}

void ReceiveButton(const SDL_MouseButtonEvent& event)
{
    // In SDL's order, which has the middle button second, unlike MouseButton.
    constexpr MouseButton k_Buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    // SDL also makes mouse events out of touches; they are dropped, as the finger arrives by
    // itself. Buttons beyond the third are ignored.
    if (event.which == SDL_TOUCH_MOUSEID || event.button < SDL_BUTTON_LEFT || event.button > SDL_BUTTON_RIGHT)
        return;
    // The position goes first, since a move behind the button change would wait for the next
    // frame.
    Inject(MouseMoved{FromWindow(event.windowID, {event.x, event.y})});
    Inject(MouseButtonChanged{k_Buttons[event.button - SDL_BUTTON_LEFT], event.type == SDL_MOUSEBUTTONDOWN});
}

void ReceiveFinger(const SDL_TouchFingerEvent& event)
{
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return;
    s_Devices.HasTouch = true;
    // SDL gives fractions of the window from the top left: (0.25, 0.25) on 1600 x 1200 pixels
    // becomes (400, 900).
    const Vector2 position = Vector2(event.x, 1 - event.y) * Vector2(Screen::Size());
    Inject(TouchChanged{event.fingerId, position, event.type != SDL_FINGERUP, event.pressure});
}

void ReceiveKey(const SDL_KeyboardEvent& event)
{
    const auto* known = std::ranges::find(k_Keys, event.keysym.sym, &std::pair<SDL_Keycode, Key>::first);
    Inject(KeyChanged{known == std::end(k_Keys) ? Key::Other : known->second, event.type == SDL_KEYDOWN});
}

} // namespace

void Inject(InputEvent event)
{
    s_Devices.Queue.push_back(std::move(event));
}

void InjectClick(Vector2 position)
{
    Inject(MouseMoved{position});
    Inject(MouseButtonChanged{MouseButton::Left, true});
    Inject(MouseButtonChanged{MouseButton::Left, false});
}

std::span<const InputEvent> Events()
{
    // The span holds until the next BeginFrame or Reset, which replaces the list.
    return s_Devices.Taken;
}

Vector2 MousePosition()
{
    return s_Devices.Mouse;
}

Vector2 WheelDelta()
{
    return s_Devices.Wheel;
}

bool IsDown(MouseButton button)
{
    return s_Devices.Buttons.test(static_cast<std::size_t>(button));
}

bool IsDown(Key key)
{
    return s_Devices.Keys.test(static_cast<std::size_t>(key));
}

std::span<const Touch> Touches()
{
    return s_Devices.Fingers;
}

bool TouchSupported()
{
    return s_Devices.HasTouch;
}

void SetTouchSupported(bool supported)
{
    s_Devices.HasTouch = supported;
}

void SetTextInput(bool active)
{
    s_Devices.TextInput = active;
    // Cleared on turning on as well as off, so no old composition shows up in a new field.
    s_Devices.Composed.clear();
    if (HasVideo())
        active ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool IsTextInputActive()
{
    return s_Devices.TextInput;
}

const std::string& Composition()
{
    return s_Devices.Composed;
}

std::string Clipboard()
{
    if (!HasVideo())
        return s_Devices.OwnClipboard;
    // SDL allocates this copy, and it must go back through SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text)
{
    if (!HasVideo())
        s_Devices.OwnClipboard = text;
    else if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("Cannot write to the clipboard: {0}", SDL_GetError());
}

void Receive(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Inject(MouseMoved{FromWindow(event.motion.windowID, {event.motion.x, event.motion.y})});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return ReceiveButton(event.button);
    case SDL_MOUSEWHEEL:
        return Inject(WheelTurned{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return ReceiveFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return ReceiveKey(event.key);
    case SDL_TEXTINPUT:
        return Inject(TextTyped{event.text.text});
    case SDL_TEXTEDITING:
        return Inject(TextComposed{event.edit.text});
    default:
        return;
    }
}

void BeginFrame()
{
    Devices& devices = s_Devices;
    devices.Wheel = Vector2(0);
    devices.ButtonChanged = devices.KeyPressed = false;
    // Fingers lifted in the last frame go only now, so that frame could still see them as Ended.
    std::erase_if(devices.Fingers, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    for (Touch& touch : devices.Fingers)
    {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = Vector2(0);
    }

    // Stops at the first refusal even if later events would be accepted, which keeps their order.
    // The first event always gets through, because the flags are clear and every remaining finger
    // is Stationary, so the queue cannot stall.
    auto refused = devices.Queue.begin();
    while (refused != devices.Queue.end() && std::visit([&](auto& event) { return devices.Apply(event); }, *refused))
        ++refused;
    devices.Taken.assign(std::make_move_iterator(devices.Queue.begin()), std::make_move_iterator(refused));
    devices.Queue.erase(devices.Queue.begin(), refused);
}

void Reset()
{
    // Also discards queued events and the process's own clipboard.
    s_Devices = {};
    s_Devices.HasTouch = HasVideo() && SDL_GetNumTouchDevices() > 0;
    SetTextInput(false);
}

} // namespace Engine::Input
