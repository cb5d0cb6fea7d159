#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/gui/GuiComponent.h"
#include "engine/math/Math.h"

#include <map>
#include <vector>

namespace TqGame::AOT::Debugger
{

/// One developer command of the GM panel: what it draws, under which tab.
class IHackerEntity
{
public:
    virtual ~IHackerEntity() = default;

    [[nodiscard]] virtual const std::string& Group() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    virtual void Draw() = 0;
};

class HackerEntity : public IHackerEntity
{
public:
    HackerEntity(std::string group, std::string name)
        : m_Group(std::move(group)), m_Name(std::move(name)), m_Key(m_Group + "_" + m_Name)
    {
    }

    [[nodiscard]] const std::string& Group() const override { return m_Group; }
    [[nodiscard]] const std::string& Name() const override { return m_Name; }

    /// Names the entity's text inputs.
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    void Draw() override {}

protected:
    /// A text input named `name`, no wider than `maxWidth` points when that is above 0. Keeps the panel's note of
    /// which input has the keyboard.
    [[nodiscard]] static std::string ShowTextArea(const std::string& name, std::string text, int maxLength,
                                                  float maxWidth);

private:
    std::string m_Group;
    std::string m_Name;
    std::string m_Key;
};

class LineHackerEntity final : public HackerEntity
{
public:
    using HackerEntity::HackerEntity;
    void Draw() override;
};

class ButtonHackerEntity final : public HackerEntity
{
public:
    ButtonHackerEntity(std::string group, std::string name, Engine::Action<> callback)
        : HackerEntity(std::move(group), std::move(name)), m_Callback(std::move(callback))
    {
    }
    void Draw() override;

private:
    Engine::Action<> m_Callback;
};

/// Calls back when the slider's whole-number value changes.
class SliderHackerEntity final : public HackerEntity
{
public:
    SliderHackerEntity(std::string group, std::string name, float value, float minimum, float maximum,
                       Engine::Action<std::int32_t> callback);
    void Draw() override;

    /// What the slider shows and what a change compares with.
    [[nodiscard]] float Value() const { return m_Value; }

    /// What a move of the slider to `value` does.
    void Move(float value);

private:
    float m_Value;
    float m_Minimum;
    float m_Maximum;
    Engine::Action<std::int32_t> m_Callback;
};

class SwitchHackerEntity final : public HackerEntity
{
public:
    SwitchHackerEntity(std::string group, std::string name, bool value, Engine::Action<bool> callback)
        : HackerEntity(std::move(group), std::move(name)), m_Value(value), m_Callback(std::move(callback))
    {
    }
    void Draw() override;
    [[nodiscard]] bool Value() const { return m_Value; }

private:
    bool m_Value;
    Engine::Action<bool> m_Callback;
};

class InputHacker1Entity final : public HackerEntity
{
public:
    InputHacker1Entity(std::string group, std::string name, std::string text, Engine::Action<std::int32_t> callback)
        : HackerEntity(std::move(group), std::move(name)), m_Text(std::move(text)), m_Callback(std::move(callback))
    {
    }
    void Draw() override;

    /// What "Ok" does: calls back only when the text is a 32-bit integer.
    void Submit();
    void SetText(std::string text) { m_Text = std::move(text); }

private:
    std::string m_Text;
    Engine::Action<std::int32_t> m_Callback;
};

class InputHacker2Entity final : public HackerEntity
{
public:
    InputHacker2Entity(std::string group, std::string name, std::string text1, int length1, std::string text2,
                       int length2, Engine::Action<std::int32_t, std::int32_t> callback)
        : HackerEntity(std::move(group), std::move(name)),
          m_Text1(std::move(text1)),
          m_Length1(length1),
          m_Text2(std::move(text2)),
          m_Length2(length2),
          m_Callback(std::move(callback))
    {
    }
    void Draw() override;
    void Submit();
    void SetTexts(std::string first, std::string second);

private:
    std::string m_Text1;
    int m_Length1;
    std::string m_Text2;
    int m_Length2;
    Engine::Action<std::int32_t, std::int32_t> m_Callback;
};

/// A text field with an "Ok" button, which hands the text to its callback.
class TextInputHackerEntity : public HackerEntity
{
public:
    TextInputHackerEntity(std::string group, std::string name, std::string text,
                          Engine::Action<const std::string&> callback, int maxLength)
        : HackerEntity(std::move(group), std::move(name)),
          m_Text(std::move(text)),
          m_Callback(std::move(callback)),
          m_MaxLength(maxLength)
    {
    }

protected:
    void DrawTextArea();

    /// Hands the text to the callback, which may remove this entity.
    void Submit() const;

private:
    std::string m_Text;
    Engine::Action<const std::string&> m_Callback;
    int m_MaxLength;
};

/// The field and its button on one row.
class InputStringHacker1Entity final : public TextInputHackerEntity
{
public:
    using TextInputHackerEntity::TextInputHackerEntity;
    void Draw() override;
};

/// The button beside the name, and the field on a row of its own below.
class InputStringHackerEntityList final : public TextInputHackerEntity
{
public:
    using TextInputHackerEntity::TextInputHackerEntity;
    void Draw() override;
};

class InfoHackerEntity final : public HackerEntity
{
public:
    InfoHackerEntity(std::string group, std::string name, Engine::Action<> drawer)
        : HackerEntity(std::move(group), std::move(name)), m_Drawer(std::move(drawer))
    {
    }
    void Draw() override;

private:
    Engine::Action<> m_Drawer;
};

/// The panel of developer commands that the game's scripts fill at run time, under tabs by group. Collapsed it is a
/// small "GM" button; opened, a scrolled window. There is one for the whole run, made on first use.
class DebugPanel final : public Engine::GuiComponent
{
public:
    using Entity = std::shared_ptr<IHackerEntity>;
    using EntityList = std::vector<Entity>;

    static constexpr int k_WindowId = 10;
    static constexpr std::size_t k_TabsPerRow = 4;

    /// Makes the panel's scene object, kept across scene loads, when there is none.
    [[nodiscard]] static DebugPanel& Instance();

    /// The panel, without making one.
    [[nodiscard]] static Engine::Handle<DebugPanel> Existing() { return s_Instance; }

    /// The text input that has the keyboard, or empty.
    [[nodiscard]] static const std::string& CurrentFocusControl() { return s_CurrentFocusControl; }

    [[nodiscard]] bool Opened() const { return m_IsOpen; }
    void SetOpened(bool open) { m_IsOpen = open; }

    /// Adds it to its group, making the group; the first group becomes the current one. Null is an
    /// ArgumentNullException.
    void Add(Entity entity);

    /// Leaves its group in place, even when empty. Null does nothing.
    void Remove(const Entity& entity);

    /// Shows the small button again and deactivates the panel.
    void Close();

    [[nodiscard]] const std::vector<std::pair<std::string, EntityList>>& GroupList() const { return m_GroupList; }
    [[nodiscard]] const std::string& CurrentGroup() const { return m_CurrentGroup; }
    void SetCurrentGroup(std::string group) { m_CurrentGroup = std::move(group); }

    [[nodiscard]] float Scale() const { return m_Scale; }
    [[nodiscard]] int FontSize() const { return m_FontSize; }
    [[nodiscard]] float FixedHeight() const { return m_FixedHeight; }
    [[nodiscard]] Engine::Rect NormalRect() const { return m_NormalRect; }
    [[nodiscard]] Engine::Rect MiniBounds() const { return m_MiniBounds; }

    /// Sizes for a screen of `width` × `height` pixels.
    void Layout(int width, int height);

protected:
    void Awake() override;
    void OnGui() override;
    void OnDestroy() override;

private:
    friend class HackerEntity;

    void DrawMini();
    void DrawNormal();
    void DrawTabs();
    void RebuildGroupList();

    static Engine::Handle<DebugPanel> s_Instance;
    static std::string s_CurrentFocusControl;

    bool m_IsOpen = false;
    Engine::Vector2 m_ScrollPos{};
    Engine::Rect m_MiniBounds{{5, 300}, {50, 30}};
    Engine::Rect m_NormalRect{{5, 5}, {350, 630}};
    Engine::Rect m_TitleBarRect{};
    float m_Scale = 1;
    int m_FontSize = 9;
    float m_FixedHeight = 15;
    std::map<std::string, EntityList> m_Groups;
    std::vector<std::string> m_GroupOrder; ///< Groups in the order they were first added.
    std::vector<std::pair<std::string, EntityList>> m_GroupList;
    std::string m_CurrentGroup;
};

} // namespace TqGame::AOT::Debugger
