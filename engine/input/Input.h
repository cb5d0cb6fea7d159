#pragma once

#include "engine/math/Math.h"

#include <span>
#include <string>
#include <variant>

union SDL_Event;

namespace Engine
{

enum class MouseButton
{
    Left,
    Right,
    Middle
};

/// The keys that editing and navigation need. Characters arrive as TextTyped.
enum class Key
{
    Other,
    Backspace,
    Delete,
    Enter,
    Escape,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Shift,
    Control,
    A,
    C,
    V,
    X,
    F12
};

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended
};

/// A finger, from the frame it lands in to the frame it is lifted in.
struct Touch
{
    std::int64_t Id = 0;
    Vector2 Position{};
    Vector2 Delta{}; ///< Since the last frame.
    Vector2 Start{};
    float Pressure = 1;
    TouchPhase Phase = TouchPhase::Began;
};

// What a device reports. Positions are screen pixels.

struct MouseMoved
{
    Vector2 Position;
};

struct MouseButtonChanged
{
    MouseButton Which;
    bool Down;
};

struct WheelTurned
{
    Vector2 Notches; ///< Positive to the right and away from the user.
};

/// A finger lands, moves or is lifted.
struct TouchChanged
{
    std::int64_t Id;
    Vector2 Position;
    bool Down = true;
    float Pressure = 1;
};

/// A held key repeats its Down.
struct KeyChanged
{
    Key Which;
    bool Down = true;
};

struct TextTyped
{
    std::string Text;
};

/// What an input method shows before the user has chosen the characters.
struct TextComposed
{
    std::string Text;
};

using InputEvent =
    std::variant<MouseMoved, MouseButtonChanged, WheelTurned, TouchChanged, KeyChanged, TextTyped, TextComposed>;

/// The devices as they stand in this frame. Real and injected events share one queue, which is read at the start of a
/// frame. A button or finger goes down or up at most once a frame; what follows waits, so no tap is too quick to see.
namespace Input
{

void Inject(InputEvent event);

/// A press and a release of the left button, which take two frames.
void InjectClick(Vector2 position);

/// What this frame took from the queue, in order.
[[nodiscard]] std::span<const InputEvent> Events();

[[nodiscard]] Vector2 MousePosition();
[[nodiscard]] Vector2 WheelDelta();
[[nodiscard]] bool IsDown(MouseButton button);
[[nodiscard]] bool IsDown(Key key);

/// In the order they landed.
[[nodiscard]] std::span<const Touch> Touches();

/// True once a touch screen is known; a desktop can pretend.
[[nodiscard]] bool TouchSupported();
void SetTouchSupported(bool supported);

/// Turns the system's text input on or off: the input method, and on a phone the keyboard.
void SetTextInput(bool active);
[[nodiscard]] bool IsTextInputActive();
[[nodiscard]] const std::string& Composition();

/// The system's; without a display, one of the process's own.
[[nodiscard]] std::string Clipboard();
void SetClipboard(const std::string& text);

/// For the runtime.
void Receive(const SDL_Event& event);
void BeginFrame();
void Reset();

} // namespace Input
} // namespace Engine
