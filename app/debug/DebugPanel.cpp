/*
 * Draws a panel of developer commands afresh on each GUI pass: OnGui opens one window, sized by
 * Layout, and fills it with a small button or with the current group's commands. Commands come and
 * go at run time; the input commands keep their edited value between passes and call back when it
 * changes or is confirmed with "Ok". They reach the panel through its static handle for row sizes
 * and for the shared note of which text input has the keyboard. Since a callback may remove
 * commands, lists and callbacks are copied before they are used.
 */
#include "app/debug/DebugPanel.h"

#include "app/debug/Debugger.h"
#include "engine/core/Exception.h"
#include "engine/core/Format.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/scene/SceneObject.h"

#include <charconv>

namespace TqGame::AOT::Debugger
{

using namespace Engine;

namespace
{

constexpr float k_TitleBarHeight = 15;
constexpr float k_TabRowHeight = 40;
constexpr float k_TabHeight = 35;
constexpr float k_ScrollbarSize = 30;
constexpr int k_MaxNumberLength = 100;

/// The height of a row of the panel: its styles' fixed height.
float RowHeight()
{
    // With no panel the row falls back to 15, which is also the panel's fixed height at scale 1.
    const Handle<DebugPanel> panel = DebugPanel::Existing();
    return panel ? panel->FixedHeight() : k_TitleBarHeight;
}

/// A signed 32-bit decimal integer, with spaces around it allowed; nothing for any other text.
std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for bytes of non-ASCII text.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so "+5" has its sign removed first and
    // gives 5.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "12a" stops at the letter and is refused, and
    // "2147483648" is refused as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// Restores the GUI's font file at the end of a pass, however it ends.
struct FontScope
{
    // The old font file is saved before the switch. An empty Debugger::font leaves the current one
    // in use.
    FontScope() : Saved(Gui::FontFile())
    {
        if (!Debugger::font.empty())
            Gui::SetFontFile(Debugger::font);
    }
    ~FontScope() { Gui::SetFontFile(Saved); }
    // A copy would put the saved font back a second time, at the end of its own life.
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

    std::string Saved;
};

} // namespace

Handle<DebugPanel> DebugPanel::s_Instance;
std::string DebugPanel::s_CurrentFocusControl;

// Draws the field first, then brings the focus note up to date from what the GUI reports after it.
std::string HackerEntity::ShowTextArea(const std::string& name, std::string text, int maxLength, float maxWidth)
{
    text = Gui::TextField(name, std::move(text), maxLength,
                          {.Height = RowHeight(), .MaxWidth = maxWidth > 0 ? maxWidth : 0}, true);
    const std::string& focused = Gui::FocusedControl();
    // Only the input that the note names may clear it, and only when nothing has the keyboard.
    // When focus moves from one input to another, the old one changes nothing and the new one
    // overwrites the note in its own draw.
    if (focused.empty() && DebugPanel::s_CurrentFocusControl == name)
        DebugPanel::s_CurrentFocusControl.clear();
    else if (focused == name && DebugPanel::s_CurrentFocusControl != name)
        DebugPanel::s_CurrentFocusControl = name;
    return text;
}

void LineHackerEntity::Draw()
{
    Gui::BeginVertical();
    Gui::Space(10);
    Gui::Label(Name(), Gui::Height(RowHeight()));
    Gui::Space(10);
    Gui::EndVertical();
}

void ButtonHackerEntity::Draw()
{
    if (Gui::Button(Name(), Gui::Height(RowHeight())) && m_Callback)
    {
        // The copy keeps the callable alive while it runs, even if it removes the command that
        // owns it.
        const Action<> callback = m_Callback;
        callback();
    }
}

SliderHackerEntity::SliderHackerEntity(std::string group, std::string name, float value, float minimum, float maximum,
                                       Action<std::int32_t> callback)
    : HackerEntity(std::move(group), std::move(name)),
      m_Value(value),
      m_Minimum(minimum),
      m_Maximum(maximum),
      m_Callback(std::move(callback))
{
}

void SliderHackerEntity::Draw()
{
    // The slider is fed the whole number, not the stored fraction, so a start value of 3.7 shows
    // and slides as 3.
    const std::int32_t shown = TruncateToInt(m_Value);
    Gui::Label(Format("{0}:{1}", Name(), shown), Gui::Height(RowHeight()));
    Move(Gui::HorizontalSlider(static_cast<float>(shown), m_Minimum, m_Maximum, Gui::Height(RowHeight())));
}

// Runs on each draw with whatever the slider returns, so it must ignore a value whose whole part
// is unchanged. From 3, a result of 3.9 does nothing, while 4.2 stores 4 and calls back with 4.
void SliderHackerEntity::Move(float value)
{
    const std::int32_t moved = TruncateToInt(value);
    if (moved == TruncateToInt(m_Value))
        return;
    // Stored before the callback, so that a callback that reads Value() gets the new number.
    m_Value = static_cast<float>(moved);
    if (m_Callback)
    {
        const Action<std::int32_t> callback = m_Callback;
        callback(moved);
    }
}

void SwitchHackerEntity::Draw()
{
    const bool value = Gui::Toggle(m_Value, Name(), Gui::Height(RowHeight()), Gui::Style::Button);
    // The toggle returns its state on each pass; only a flip goes on to the callback.
    if (value == m_Value)
        return;
    m_Value = value;
    if (m_Callback)
    {
        const Action<bool> callback = m_Callback;
        callback(value);
    }
}

void InputHacker1Entity::Draw()
{
    Gui::BeginHorizontal();
    Gui::Label(Name(), Gui::Height(RowHeight()));
    // The key joins group and name, so inputs of the same name in two groups stay apart in the
    // focus note.
    m_Text = ShowTextArea(Key(), m_Text, k_MaxNumberLength, 0);
    const bool submit = Gui::Button("Ok", Gui::Height(RowHeight()));
    Gui::EndHorizontal();
    // Waits until the row is closed, so that the callback does not run inside the open horizontal
    // group.
    if (submit)
        Submit();
}

void InputHacker1Entity::Submit()
{
    // Text that is no integer is ignored without a message and stays in the field for correction.
    const std::optional<std::int32_t> value = ParseInteger(m_Text);
    if (value && m_Callback)
    {
        const Action<std::int32_t> callback = m_Callback;
        callback(*value);
    }
}

void InputHacker2Entity::Draw()
{
    Gui::BeginHorizontal();
    Gui::Label(Name(), Gui::Height(RowHeight()));
    // The suffixes give the two fields of one command different names, which the focus note needs
    // to tell them apart.
    m_Text1 = ShowTextArea(Key() + "_1", m_Text1, m_Length1, 0);
    m_Text2 = ShowTextArea(Key() + "_2", m_Text2, m_Length2, 0);
    const bool submit = Gui::Button("Ok", Gui::Height(RowHeight()));
    Gui::EndHorizontal();
    if (submit)
        Submit();
}

void InputHacker2Entity::Submit()
{
    const std::optional<std::int32_t> first = ParseInteger(m_Text1);
    const std::optional<std::int32_t> second = ParseInteger(m_Text2);
    // Both numbers must parse; one bad field holds back the whole call.
    if (first && second && m_Callback)
    {
        const Action<std::int32_t, std::int32_t> callback = m_Callback;
        callback(*first, *second);
    }
}

void InputHacker2Entity::SetTexts(std::string first, std::string second)
{
    m_Text1 = std::move(first);
    m_Text2 = std::move(second);
}

void TextInputHackerEntity::DrawTextArea()
{
    const Handle<DebugPanel> panel = DebugPanel::Existing();
    // Keeps a long text from stretching the field past the open window's width. With no panel the
    // width is 0, which sets no limit.
    m_Text = ShowTextArea(Key(), m_Text, m_MaxLength, panel ? panel->NormalRect().Size.x : 0);
}

void TextInputHackerEntity::Submit() const
{
    if (!m_Callback)
        return;
    // Copies of both: the callback may remove this entity.
    const Action<const std::string&> callback = m_Callback;
    const std::string text = m_Text;
    callback(text);
}

void InputStringHacker1Entity::Draw()
{
    Gui::BeginHorizontal();
    Gui::Label(Name(), Gui::Height(RowHeight()));
    DrawTextArea();
    const bool submit = Gui::Button("Ok", Gui::Height(RowHeight()));
    Gui::EndHorizontal();
    if (submit)
        Submit();
}

void InputStringHackerEntityList::Draw()
{
    Gui::BeginHorizontal();
    Gui::Label(Name(), Gui::Height(RowHeight()));
    // The button is drawn before the field, but its press is kept until the field is done, so
    // Submit hands over the text as edited in this pass.
    const bool submit = Gui::Button("Ok", Gui::Height(RowHeight()));
    Gui::EndHorizontal();
    Gui::BeginHorizontal();
    DrawTextArea();
    Gui::EndHorizontal();
    if (submit)
        Submit();
}

void InfoHackerEntity::Draw()
{
    Gui::Label(Name(), Gui::Height(RowHeight()));
    if (m_Drawer)
    {
        const Action<> drawer = m_Drawer;
        // The drawer runs inside the panel's pass, so the controls it draws follow the label.
        drawer();
    }
}

DebugPanel& DebugPanel::Instance()
{
    if (DebugPanel* panel = s_Instance.Get())
        return *panel;
    const Handle<SceneObject> object = SceneObject::Create("DebugPanel");
    object->KeepAcrossScenes();
    const Handle<DebugPanel> panel = object->AddComponent<DebugPanel>();
    // Set here as well as in Awake, so that a later call finds this panel whichever of the two
    // runs first.
    s_Instance = panel;
    return *panel;
}

void DebugPanel::Awake()
{
    // A second panel removes itself before it touches the shared handle or lays anything out.
    if (s_Instance && s_Instance.Get() != this)
        return Destroy();
    s_Instance = Handle<DebugPanel>(this);
    Layout(Screen::Width(), Screen::Height());
}

// The scale is the shorter side over 360, held between 1 and 2. For 1280 × 720 it is 2: the open
// window is 630 × 350 points, the small one 50 × 30, the font size 18 and the row height 30. For
// 1920 × 1080 the quotient 3 is cut to 2, and the window grows to 950 × 530 instead.
void DebugPanel::Layout(int width, int height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const int shorter = std::min(width, height);
    m_Scale = std::clamp(width > height ? h / 360 : w / 360, 1.0f, 2.0f);
    m_NormalRect = {{5, 5}, {w / m_Scale - 10, h / m_Scale - 10}};
    m_MiniBounds = {{5, 200}, {static_cast<float>(shorter * 50) / 720, static_cast<float>(shorter * 30) / 720}};
    m_TitleBarRect = {{0, 0}, {w, k_TitleBarHeight}};
    m_FontSize = TruncateToInt(m_Scale * 9);
    m_FixedHeight = m_Scale * 15;
}

void DebugPanel::Add(Entity entity)
{
    if (!entity)
        throw ArgumentNullException("A GM command to add");
    // This reference stays good after the move below, because the list then owns the same entity.
    const std::string& group = entity->Group();
    // The group's name joins the order list only when the map entry is new. The map sorts by name,
    // so it cannot give the tabs their order.
    auto [list, made] = m_Groups.try_emplace(group);
    if (made)
        m_GroupOrder.push_back(group);
    list->second.push_back(std::move(entity));
    if (m_CurrentGroup.empty())
        m_CurrentGroup = group;
    RebuildGroupList();
}

void DebugPanel::Remove(const Entity& entity)
{
    if (!entity)
        return;
    // Erases every occurrence of the pointer, so a command added twice goes in one call.
    if (const auto list = m_Groups.find(entity->Group()); list != m_Groups.end())
        std::erase(list->second, entity);
    RebuildGroupList();
}

void DebugPanel::Close()
{
    m_IsOpen = false;
    Owner().SetActive(false);
}

void DebugPanel::RebuildGroupList()
{
    m_GroupList.clear();
    // The list holds copies of the groups, so each change to them must end with this rebuild. The
    // lookup inserts nothing, since Add enters a name in both the map and the order, and Remove
    // takes it from neither.
    for (const std::string& group : m_GroupOrder)
        m_GroupList.emplace_back(group, m_Groups[group]);
}

void DebugPanel::OnGui()
{
    const FontScope font;
    Gui::SetScale(m_Scale);
    Gui::SetFontSize(static_cast<float>(m_FontSize));
    // A reference, so that each mode keeps its own rectangle and a change made through it lasts to
    // the next pass.
    Rect& bounds = m_IsOpen ? m_NormalRect : m_MiniBounds;
    Gui::BeginWindow(k_WindowId, bounds, m_IsOpen ? "<b>GM</b>" : "");
    if (m_IsOpen)
        DrawNormal();
    else
        DrawMini();
    Gui::EndWindow();
}

// The button is 8 lower than the window, 22 of 30 when the screen's shorter side is 720. At 180
// the window is 7.5 high and the difference negative, so the height is held at 1.
void DebugPanel::DrawMini()
{
    Gui::DragWindow(m_TitleBarRect);
    Gui::Space(2);
    // The button fills what the small window leaves.
    if (Gui::Button("<b>GM</b>", {.Height = std::max(m_MiniBounds.Size.y - 8, 1.0f), .Flexible = true}))
        m_IsOpen = true;
}

void DebugPanel::DrawNormal()
{
    Gui::DragWindow(m_TitleBarRect);
    // Leaves the strip that drags the window free of controls.
    Gui::Space(k_TitleBarHeight);
    // Takes effect on the next pass; the rest of this one still draws the open window. Unlike
    // Close, it leaves the panel active.
    if (Gui::Button("X", Gui::Height(m_FixedHeight)))
        m_IsOpen = false;
    if (m_GroupList.size() > 1)
        DrawTabs();
    Gui::SetScrollbarSize(k_ScrollbarSize);
    Gui::BeginVertical(Gui::Style::Box);
    m_ScrollPos = Gui::BeginScrollView(m_ScrollPos);
    // A copy: a command may add or remove commands, itself included.
    const auto found = m_Groups.find(m_CurrentGroup);
    // Shared pointers keep a command removed during the loop alive, and it is still drawn in this
    // pass; one that is added appears in the next. A current group that does not exist gives an
    // empty page.
    const EntityList entities = found == m_Groups.end() ? EntityList() : found->second;
    for (const Entity& entity : entities)
        entity->Draw();
    Gui::EndScrollView();
    Gui::EndVertical();
}

void DebugPanel::DrawTabs()
{
    // Six groups make a row of four and a row of two; the inner bound stops the last row at the
    // end of the list.
    for (std::size_t row = 0; row < m_GroupList.size(); row += k_TabsPerRow)
    {
        const std::string before = m_CurrentGroup;
        Gui::BeginHorizontal(Gui::Height(k_TabRowHeight));
        for (std::size_t i = row; i < std::min(m_GroupList.size(), row + k_TabsPerRow); ++i)
        {
            const std::string& group = m_GroupList[i].first;
            // The current tab lies on half-transparent black.
            Gui::SetBackgroundColor(group == m_CurrentGroup ? std::optional(Color(0, 0, 0, 0.5f)) : std::nullopt);
            if (Gui::Button(group, Gui::Height(k_TabHeight)))
                m_CurrentGroup = group;
        }
        // Without this reset, the controls drawn after the tabs could take on the tint of the last
        // one.
        Gui::SetBackgroundColor(std::nullopt);
        Gui::EndHorizontal();
        // The focused input may belong to the group just left, which is no longer drawn and so
        // could not clear the note itself. The GUI's focus and the note are dropped together.
        if (m_CurrentGroup != before)
        {
            Gui::ClearFocus();
            s_CurrentFocusControl.clear();
        }
    }
}

void DebugPanel::OnDestroy()
{
    // A duplicate that Awake destroyed must not clear the handle of the panel in use.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

} // namespace TqGame::AOT::Debugger
