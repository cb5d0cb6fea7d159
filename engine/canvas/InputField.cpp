/*
 * Edits one line of text held as code points, with a caret and an anchor as the two ends of the
 * selection. While the field has focus, Update hands typed text to Insert and keys to OnKey or
 * OnShortcut. Edits end in Commit, which stores the text, collapses the selection and raises
 * ValueChanged; movement without an edit goes through MoveCaret. Show then copies the text to the
 * label, and ShowCaret reads the label's laid out characters back to place the mark and scroll the
 * line.
 */
#include "engine/canvas/InputField.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<InputField> k_InputField;

constexpr float k_CaretWidth = 2;
constexpr float k_CaretHeight = 1.2f; ///< Times the font size.
constexpr float k_SelectionAlpha = 0.3f;
constexpr double k_BlinkPeriod = 1;

} // namespace

std::string InputField::Text() const
{
    return ToUtf8(m_Text);
}

void InputField::SetText(std::string_view text)
{
    std::u32string codes = ToUtf32(text);
    if (m_Limit > 0 && std::ssize(codes) > m_Limit)
        codes.resize(m_Limit);
    // Equal text is not committed, so setting it again leaves the caret and selection alone. With
    // a limit of 3, "abcd" is first cut to "abc".
    if (codes != m_Text)
        Commit(codes, codes.size());
}

void InputField::SetCharacterLimit(std::int32_t limit)
{
    m_Limit = std::max(limit, 0);
    // Passing the present text through SetText cuts it to the new limit, and raises ValueChanged
    // only if something was cut.
    SetText(Text());
}

void InputField::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    // Focus is read after the base call, so a press that gains it there also places the caret.
    if (m_Focused && Accepts(event))
        MoveCaret(PositionAt(event.Position), Input::IsDown(Key::Shift));
}

void InputField::OnDrag(const PointerEvent& event)
{
    if (m_Focused && Accepts(event))
        MoveCaret(PositionAt(event.Position), true);
}

void InputField::OnSelect()
{
    m_Focused = true;
    // Kept so that Escape can restore it.
    m_TextAtFocus = m_Text;
    Input::SetTextInput(true);
    Show();
    Selected.Raise(Text());
    KeyboardStatusChanged.Raise(KeyboardStatus::Visible);
}

void InputField::OnDeselect()
{
    // Leave can reach this twice, through Pointers::Select and directly. Clearing the flag here
    // lets only the first call raise the events.
    if (!std::exchange(m_Focused, false))
        return;
    Input::SetTextInput(false);
    // Collapses the selection, which raises TextSelectionEnded if there was one.
    MoveCaret(m_Caret, false);
    Show();
    // The status goes back to LostFocus, the reason reported when the focus is taken without
    // Leave.
    KeyboardStatusChanged.Raise(std::exchange(m_LeavingAs, KeyboardStatus::LostFocus));
    EditEnded.Raise(Text());
    Deselected.Raise(Text());
}

void InputField::Read(const Field& field)
{
    Control::Read(field);
    ReadValue(field["label"], m_Label);
    field.Read("placeholder", m_Placeholder);
    field.Read("characterLimit", m_Limit);
    m_Text = ToUtf32(field.ValueOr<std::string>("text", ""));
}

void InputField::OnEnable()
{
    Control::OnEnable();
    // The caret mark is made once and kept when the field is enabled again. Left alignment matters
    // because ShowCaret measures its insets from the label's left edge, and the mark is the
    // label's child so that it scrolls with the text.
    if (m_Label && !m_CaretMark)
    {
        m_Label->SetRichText(false);
        m_Label->SetWrap(false);
        m_Label->SetAlignment(Alignment::MiddleLeft);
        m_CaretMark = SceneObject::Create("Caret", m_Label->GetTransform())->AddComponent<Image>();
        m_CaretMark->RaycastTarget = false;
    }
    Show();
}

void InputField::Update()
{
    if (m_Focused && !IsInteractable())
        Leave(KeyboardStatus::LostFocus);

    for (const InputEvent& event : Input::Events())
    {
        // Tested for each event, since Enter, Escape or a listener may end the focus halfway
        // through the frame's events.
        if (!m_Focused)
            return;
        if (const auto* typed = std::get_if<TextTyped>(&event))
            Insert(typed->Text);
        else if (const auto* key = std::get_if<KeyChanged>(&event); key && key->Down && Input::Composition().empty())
            Input::IsDown(Key::Control) ? OnShortcut(key->Which) : OnKey(key->Which);
    }
    // Without events only the blinking can have changed. Otherwise the text is shown again too,
    // because a composition can change without going through Commit.
    if (m_Focused)
        Input::Events().empty() ? ShowCaret() : Show();
}

void InputField::OnDisable()
{
    Control::OnDisable();
    Leave(KeyboardStatus::LostFocus);
}

void InputField::OnKey(Key key)
{
    const bool extend = Input::IsDown(Key::Shift);
    // Both neighbours stop at the ends of the text, which also keeps the unsigned position from
    // wrapping below 0. In "abc" with the caret at 3, before is 2 and after stays 3.
    const std::size_t before = m_Caret - (m_Caret > 0);
    const std::size_t after = m_Caret + (m_Caret < m_Text.size());
    switch (key)
    {
    case Key::Backspace:
    case Key::Delete:
        // Without a selection, the anchor moves to make one of a single character, which Insert
        // then erases. Backspace at 2 in "abc" selects and removes "b"; at 0 nothing is selected
        // and nothing goes.
        if (SelectionLength() == 0)
            m_Anchor = key == Key::Delete ? after : before;
        return Insert("");
    case Key::Left:
        return MoveCaret(before, extend);
    case Key::Right:
        return MoveCaret(after, extend);
    case Key::Home:
        return MoveCaret(0, extend);
    case Key::End:
        return MoveCaret(m_Text.size(), extend);
    case Key::Enter:
        Submitted.Raise(Text());
        return Leave(KeyboardStatus::Done);
    case Key::Escape:
        // Restored before leaving, so EditEnded already carries the old text.
        SetText(ToUtf8(m_TextAtFocus));
        return Leave(KeyboardStatus::Canceled);
    default:
        return;
    }
}

void InputField::OnShortcut(Key key)
{
    if (key == Key::A)
    {
        m_Anchor = 0;
        MoveCaret(m_Text.size(), true);
    }
    else if (key == Key::V)
    {
        Insert(Input::Clipboard());
    }
    else if ((key == Key::C || key == Key::X) && SelectionLength() > 0)
    {
        Input::SetClipboard(ToUtf8(m_Text.substr(SelectionStart(), SelectionLength())));
        if (key == Key::X)
            Insert("");
    }
}

void InputField::Leave(KeyboardStatus status)
{
    if (!m_Focused)
        return;
    // Set first, because OnDeselect consumes it while the selection is being cleared.
    m_LeavingAs = status;
    Pointers::Select(nullptr);
    OnDeselect(); // one that has stopped running is sent nothing
}

void InputField::Insert(std::string_view text)
{
    // The selection is erased before the limit is tested, so a full field can still be
    // overwritten. With a limit of 5 and "ell" selected in "hello", inserting "ippy" starts from
    // "ho", gives "hippo" and drops the "y".
    std::size_t caret = SelectionStart();
    std::u32string edited = std::u32string(m_Text).erase(caret, SelectionLength());
    for (char32_t code : ToUtf32(text))
    {
        if (m_Limit > 0 && std::ssize(edited) >= m_Limit)
            break;
        // Control characters, such as a pasted line break, are dropped without asking the
        // validator. The second test drops what the validator turned into 0. It is given the text
        // as edited so far, not m_Text.
        if (code >= ' ' && ValidateInput)
            code = ValidateInput(ToUtf8(edited), static_cast<std::int32_t>(caret), code);
        if (code >= ' ')
            edited.insert(caret++, 1, code);
    }
    Commit(std::move(edited), caret);
}

void InputField::Commit(std::u32string text, std::size_t caret)
{
    // The exchange yields the old text for the comparison. Caret and anchor are set even if the
    // text is the same, and listeners are called last, when text and caret agree.
    const bool changed = std::exchange(m_Text, text) != text;
    m_Caret = m_Anchor = caret;
    m_BlinkStart = Time::UnscaledNow();
    Show();
    if (changed)
        ValueChanged.Raise(Text());
}

void InputField::MoveCaret(std::size_t position, bool extend)
{
    const bool hadSelection = SelectionLength() > 0;
    m_Caret = std::min(position, m_Text.size());
    m_Anchor = extend ? m_Anchor : m_Caret;
    m_BlinkStart = Time::UnscaledNow();
    // Raised when there is a selection before or after the move, so plain caret movement stays
    // silent and a collapse is reported once.
    if (hadSelection || SelectionLength() > 0)
    {
        const SelectionEvent& event = SelectionLength() > 0 ? TextSelected : TextSelectionEnded;
        event.Raise(Text(), static_cast<std::int32_t>(m_Anchor), static_cast<std::int32_t>(m_Caret));
    }
}

std::size_t InputField::PositionAt(Vector2 screen) const
{
    if (!m_Label)
        return m_Text.size();
    const float x = m_Label->GetRect().ScreenToLocal(screen).x;
    // Counting the centers left of the point picks the nearest gap. With cells 10 wide starting at
    // 0, x = 12 gives 1 and x = 17 gives 2. MoveCaret clamps the count to the text.
    return std::ranges::count_if(m_Label->Characters(),
                                 [=](const PlacedCharacter& character) { return character.Cell().Center().x < x; });
}

float InputField::OffsetOf(std::size_t position) const
{
    const std::vector<PlacedCharacter>& characters = m_Label->Characters();
    position = std::min(position, characters.size());
    // The right edge of the character before the position, measured from the first pen. Position 0
    // covers empty text too, so front() is not reached without characters. The caller must have a
    // label.
    return position == 0 ? 0 : characters[position - 1].Cell().Max().x - characters.front().Pen.x;
}

void InputField::Show()
{
    std::u32string shown = m_Text;
    // Goes into a copy only, so unfinished composition is visible and hides the placeholder but is
    // not part of Text().
    if (m_Focused)
        shown.insert(m_Caret, ToUtf32(Input::Composition()));
    if (m_Placeholder)
        m_Placeholder->SetActive(shown.empty());
    if (m_Label)
        m_Label->SetText(ToUtf8(shown));
    ShowCaret();
}

void InputField::ShowCaret()
{
    if (!m_Label || !m_CaretMark)
        return;
    const bool selects = SelectionLength() > 0;
    // Lit for the first half of each period. Edits and moves reset m_BlinkStart, so the caret
    // shows at once after them.
    const bool lit = std::fmod(Time::UnscaledNow() - m_BlinkStart, k_BlinkPeriod) < k_BlinkPeriod / 2;
    m_CaretMark->SetEnabled(m_Focused && (selects || lit));
    m_CaretMark->SetColor(m_Label->GetColor() * Color(1, 1, 1, selects ? k_SelectionAlpha : 1));

    // The caret stands behind the composition. Without focus it counts as 0, which scrolls the
    // line back to its start.
    const float caret = m_Focused ? OffsetOf(m_Caret + ToUtf32(Input::Composition()).size()) : 0;
    const float anchor = selects ? OffsetOf(m_Anchor) : caret;
    RectTransform& line = m_Label->GetRect();
    const float height = m_Label->FontSize() * k_CaretHeight;
    RectTransform& mark = m_CaretMark->GetRect();
    mark.SetInsetAndSizeFromParentEdge(Edge::Left, std::min(caret, anchor),
                                       std::max(std::abs(caret - anchor), k_CaretWidth));
    mark.SetInsetAndSizeFromParentEdge(Edge::Top, (line.Size().y - height) / 2, height);

    // A line that is too long slides sideways to keep the caret in view.
    const float scroll = std::min(std::max(m_Scroll, caret + k_CaretWidth - line.Size().x), caret);
    // Moves by the change in scroll, which keeps the label's own offset. In a width of 100, a
    // caret at 130 scrolls from 0 to 32 and shifts the line by -32; a caret then at 20 lowers the
    // scroll to 20 and shifts it by +12.
    line.SetAnchoredPosition(line.AnchoredPosition() + Vector2(std::exchange(m_Scroll, scroll) - scroll, 0));
}

} // namespace Engine
