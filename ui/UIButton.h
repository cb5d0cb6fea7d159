#pragma once

#include "ui/UIGlobal.h"
#include "ui/Widgets.h"

namespace TqGame::UI
{

class UIButtonDisplay;
class UIGrid;

/// A plain button reports every click, a check box flips with each, and a radio button reports only the one that
/// selects it. The radio buttons of one grid exclude each other.
class UIButton : public Widget<Engine::Button>
{
public:
    enum class UIButtonType
    {
        Button,
        Radio,
        CheckBox
    };
    using ButtonPressedEvent = Engine::SharedSignal<>;
    using UIButtonClickedEvent = Engine::SharedSignal<UIBase&>;

    [[nodiscard]] std::shared_ptr<Engine::AudioClip> sound() const;
    [[nodiscard]] UIButtonType buttonType() const;
    [[nodiscard]] bool On() const;
    [[nodiscard]] bool interactable() const { return Origin()->Interactable(); }
    void SetInteractable(bool interactable) const { Origin()->SetInteractable(interactable); }

    void FireClick() { InvokeClickMethod(); }
    void InvokeClickMethod();
    void InvokePressMethod() const { onPress.Raise(); }

    /// Whether a click that asks for that state counts.
    bool Toggle(bool on);

    /// Whether the state changed.
    bool SetCheck(bool on) const;

    void AddGroup(const std::shared_ptr<UIGrid>& group, bool on);
    void ClearGroup();

    Engine::SharedSignal<> onClick;
    ButtonPressedEvent onPress; ///< In every frame that it is held.

protected:
    void OnInitInternal() override;

private:
    std::weak_ptr<UIGrid> m_Group;
    Engine::Handle<UIButtonDisplay> m_UIButtonDisplay;
};

class UIButtonDisplay final : public DisplayOf<UIButton>
{
public:
    [[nodiscard]] UIButton::UIButtonType ButtonType() const { return m_ButtonType; }
    [[nodiscard]] bool On() const { return m_On; }

    /// The node that is active while it is on.
    [[nodiscard]] Engine::Handle<Engine::SceneObject> Check() const { return m_Check; }
    [[nodiscard]] const std::shared_ptr<Engine::AudioClip>& Sound() const { return m_Sound; }

    /// Whether the state changed.
    bool SetCheck(bool on);

    void Read(const Engine::Field& field) override;

    UIButton::ButtonPressedEvent onPress;

private:
    void Awake() override { m_Button = Owner().GetComponent<Engine::Button>(); }
    void Update() override;

    UIButton::UIButtonType m_ButtonType = UIButton::UIButtonType::Button;
    bool m_On = false;
    Engine::Handle<Engine::SceneObject> m_Check;
    std::shared_ptr<Engine::AudioClip> m_Sound;
    Engine::Handle<Engine::Button> m_Button; ///< Keeps track of the press, and selects the node.
};

} // namespace TqGame::UI
