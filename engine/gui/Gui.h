#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The immediate GUI: windows and controls that are drawn anew in every pass and answer at once what the user did.
/// It is called from GuiComponent::OnGui, in the frame's Gui phase, on the main thread.
///
/// Sizes and places are in GUI points, with the origin at the top left of the screen. A point is `Scale()` pixels: the
/// GUI's matrix. Texts take the tags <b>…</b> and <color=name or #rrggbb[aa]>…</color>; everything else in them, `%`
/// and
/// `##` included, is drawn as it stands. A control is known by its place in the pass, not by its text, so two controls
/// with equal texts never take each other's clicks.
///
/// A control with a text is never narrower than its text, whatever width it asks for, flexible or not. A row that
/// cannot hold its next control goes on below, at its own left edge, so that texts are wrapped onto lines, never cut: a
/// flexible control too, where what its line leaves is narrower than its text. Except in a scroll view, which scrolls
/// sideways to what passes its edge, so that a row there keeps its line and the cells of a table stay under their
/// headers.
namespace Engine::Gui
{

/// What a control takes of its row or column. A width or height of 0 is what the content needs.
struct Size
{
    float Width = 0;       ///< Of a flexible control, the least it takes.
    float Height = 0;      ///< Of a scroll view: 0 fills what is left below it, a negative one leaves that much free.
    float MaxWidth = 0;    ///< 0 is no limit.
    bool Flexible = false; ///< Shares with other flexible ones what the fixed controls of its row leave.
};

[[nodiscard]] inline Size Width(float width)
{
    return {.Width = width};
}
[[nodiscard]] inline Size Height(float height)
{
    return {.Height = height};
}
[[nodiscard]] inline Size Fixed(float width, float height)
{
    return {.Width = width, .Height = height};
}
[[nodiscard]] inline Size Flexible()
{
    return {.Flexible = true};
}

enum class Style
{
    Plain,  ///< No frame.
    Box,    ///< A framed panel.
    Button, ///< A toggle that looks like a button that stays down.
    Toggle  ///< A toggle with a tick box.
};

// The pass.

/// The GUI matrix: points to pixels. Every component's pass starts at 1.
[[nodiscard]] float Scale();
void SetScale(float scale);

/// A font file that replaces the built-in one from the next pass on; empty for the built-in one.
[[nodiscard]] const std::string& FontFile();
void SetFontFile(std::string path);

/// Text size of plain labels at scale 1.
inline constexpr float k_FontSize = 13;

/// The text size of what follows, in points; 0 is k_FontSize. Every component's pass starts at 0.
void SetFontSize(float points);

// Windows and layout.

/// Begins a window at `bounds`, which DragWindow changes as the user drags it. Every BeginWindow needs an EndWindow.
/// Ids tell windows apart; the title is drawn centred along its top.
void BeginWindow(int id, Rect& bounds, std::string_view title);
void EndWindow();

/// Makes `area`, in the window's own points, a handle that moves the window.
void DragWindow(Rect area);

/// A row: what follows is placed side by side until EndHorizontal.
void BeginHorizontal(Size size = {});
void EndHorizontal();

/// A column, as in a window; with Style::Box in a frame as wide as its place.
void BeginVertical(Style style = Style::Plain);
void EndVertical();

void Space(float points);

/// Takes what a row leaves, shared with the other flexible controls of the row.
void FlexibleSpace();

/// Begins a scrolled area that shows its content from `position`, and returns where the user left it. A vertical
/// position beyond the end shows the end. Inside another scroll view, one that takes what is left below it is never
/// lower than a third of what that view shows, so that it can be scrolled into sight however much lies above it.
[[nodiscard]] Vector2 BeginScrollView(Vector2 position, Size size = {});
void EndScrollView();

// Controls.

void Label(std::string_view text, Size size = {});

/// The width of `text` as a label draws it at the current font size, in points: what a column of a table takes from
/// its widest cell.
[[nodiscard]] float TextWidth(std::string_view text);

/// True in the pass in which it was clicked.
[[nodiscard]] bool Button(std::string_view text, Size size = {});

/// A button at `area`: in the window's points inside a window, and otherwise on the screen itself, outside any window.
[[nodiscard]] bool Button(Rect area, std::string_view text);

/// True in every pass while it is held.
[[nodiscard]] bool RepeatButton(std::string_view text, Size size = {});

/// The value after this pass: flipped by a click.
[[nodiscard]] bool Toggle(bool value, std::string_view text, Size size = {}, Style style = Style::Toggle);

[[nodiscard]] float HorizontalSlider(float value, float minimum, float maximum, Size size = {});

/// One row of buttons of which one is chosen; returns the chosen index. A selected index outside the texts chooses
/// none. The buttons fill the row's width, or the size's width up to its MaxWidth; where they cannot all show their
/// texts on one line, they take more lines.
[[nodiscard]] int Toolbar(int selected, std::span<const std::string> texts, Size size = {});

/// The buttons in rows of `columns`.
[[nodiscard]] int SelectionGrid(int selected, std::span<const std::string> texts, int columns, Size size = {},
                                Style style = Style::Button);

/// A text input named `name` (which Focused reports), holding at most `maxLength` bytes. `multiLine` lets it grow
/// downward. Returns the text after this pass.
[[nodiscard]] std::string TextField(std::string_view name, std::string text, int maxLength, Size size = {},
                                    bool multiLine = false);

/// The name of the text input that has the keyboard, or empty.
[[nodiscard]] const std::string& FocusedControl();
void ClearFocus();

/// The background of the following buttons; nothing is the style's own.
void SetBackgroundColor(std::optional<Color> color);

/// The thickness of scroll bars, in points; 0 is the style's own.
void SetScrollbarSize(float points);

// Queries for tests and the tour.

/// Where the first control of the latest pass whose text was exactly `text` was drawn, in screen pixels with the origin
/// at the bottom left, as input takes them. Nothing when none was.
[[nodiscard]] std::optional<Rect> FindControl(std::string_view text);

/// Where every control of the latest pass whose text was exactly `text` was drawn, in the order drawn; as FindControl.
[[nodiscard]] std::vector<Rect> FindControls(std::string_view text);

/// Whether the pointer is over a window of the GUI, where it does not reach what lies below.
[[nodiscard]] bool IsPointerOver();

/// Whether `position`, in screen pixels from the bottom left, lies on a control of the latest frame's passes (a
/// window's drag handle included), which keeps a press that begins there from what lies below. Input routing asks it
/// before the frame's GUI pass has run.
[[nodiscard]] bool Covers(Vector2 position);

/// The texts of the latest frame's controls that did not fit where they were drawn: wider than their control, or past
/// the edge of a window or screen that cannot scroll to them. Without their tags.
[[nodiscard]] std::vector<std::string> CutTexts();

/// Texts as they are drawn: without their tags.
[[nodiscard]] std::string StripTags(std::string_view text);

} // namespace Engine::Gui
