#pragma once

#include "engine/canvas/Controls.h"

namespace Engine
{

class Image;
class Label;

enum class KeyboardStatus
{
    Visible,
    Done,
    Canceled,
    LostFocus
};

/// One line of editable text, shown by a label that lies in a clipped rectangle. Positions count code points.
class InputField final : public Control, public IDragHandler, public ISelectHandler
{
public:
    /// Given the text, the position and a new character, returns the one to insert, or 0 for none.
    using Validator = Delegate<char32_t(const std::string& text, std::int32_t position, char32_t added)>;
    using TextEvent = SharedSignal<const std::string&>;
    using SelectionEvent = SharedSignal<const std::string&, std::int32_t, std::int32_t>;

    [[nodiscard]] std::string Text() const;
    void SetText(std::string_view text);

    /// 0 is no limit.
    [[nodiscard]] std::int32_t CharacterLimit() const { return m_Limit; }
    void SetCharacterLimit(std::int32_t limit);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Read(const Field& field) override;

    TextEvent ValueChanged;
    TextEvent Submitted;
    TextEvent EditEnded;
    TextEvent Selected;
    TextEvent Deselected;
    SelectionEvent TextSelected; ///< With the two ends of the selection.
    SelectionEvent TextSelectionEnded;
    SharedSignal<KeyboardStatus> KeyboardStatusChanged;
    Validator ValidateInput;

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnKey(Key key);
    void OnShortcut(Key key);
    void Leave(KeyboardStatus status);

    /// In place of the selection.
    void Insert(std::string_view text);
    void Commit(std::u32string text, std::size_t caret);
    void MoveCaret(std::size_t position, bool extend);
    [[nodiscard]] std::size_t SelectionStart() const { return std::min(m_Caret, m_Anchor); }
    [[nodiscard]] std::size_t SelectionLength() const { return std::max(m_Caret, m_Anchor) - SelectionStart(); }

    [[nodiscard]] std::size_t PositionAt(Vector2 screen) const;
    [[nodiscard]] float OffsetOf(std::size_t position) const;
    void Show();
    void ShowCaret();

    Handle<Label> m_Label;
    Handle<SceneObject> m_Placeholder;
    Handle<Image> m_CaretMark; ///< Covers the selection when there is one.
    std::u32string m_Text;
    std::u32string m_TextAtFocus;
    std::size_t m_Caret = 0;
    std::size_t m_Anchor = 0; ///< The other end of the selection.
    std::int32_t m_Limit = 0;
    float m_Scroll = 0;
    double m_BlinkStart = 0;
    KeyboardStatus m_LeavingAs = KeyboardStatus::LostFocus;
    bool m_Focused = false;
};

} // namespace Engine
