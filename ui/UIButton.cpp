/*
 * Turns the clicks and held presses of an engine button into the signals onClick and onPress. The
 * display stores the type, the on state and the sound, and the element reads them from there. A
 * click first goes through Toggle, which settles the new state and whether the click counts; then
 * come onClick, the group and the sound.
 */
#include "ui/UIButton.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Template.h"
#include "ui/UIGrid.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<UIButtonDisplay> k_UIButtonDisplay;

} // namespace

std::shared_ptr<AudioClip> UIButton::sound() const
{
    return m_UIButtonDisplay->Sound();
}

UIButton::UIButtonType UIButton::buttonType() const
{
    return m_UIButtonDisplay->ButtonType();
}

bool UIButton::On() const
{
    return m_UIButtonDisplay->On();
}

void UIButton::InvokeClickMethod()
{
    if (!*this || !Toggle(!On()))
        return;
    // Fetched before the handlers run, since one of them may dispose the button. PlayAudio then
    // skips an element that no longer exists.
    const std::shared_ptr<AudioClip> clip = sound();
    onClick.Raise();
    if (const auto group = m_Group.lock(); IsLive(group))
        group->InvokeItemClick(*this);
    UIGlobal::PlayAudio(*this, clip);
}

bool UIButton::Toggle(bool on)
{
    if (buttonType() == UIButtonType::CheckBox)
        return SetCheck(on);
    if (buttonType() != UIButtonType::Radio)
        return true;
    if (On())
        return false;
    const auto group = m_Group.lock();
    // A live grid decides for its radio buttons, and `on` is used only without one.
    return IsLive(group) ? group->Toggle(*this) : SetCheck(on);
}

bool UIButton::SetCheck(bool on) const
{
    return m_UIButtonDisplay->SetCheck(on);
}

void UIButton::AddGroup(const std::shared_ptr<UIGrid>& group, bool on)
{
    m_Group = group;
    // A check box keeps its own state when it joins a grid.
    if (buttonType() == UIButtonType::Radio)
        SetCheck(on);
}

void UIButton::ClearGroup()
{
    m_Group.reset();
    SetCheck(false);
}

void UIButton::OnInitInternal()
{
    Widget::OnInitInternal();
    m_UIButtonDisplay = Display().As<UIButtonDisplay>();
    Deref(Origin(), "node's button").Clicked().Add({Hold(this), &UIButton::FireClick});
    Deref(m_UIButtonDisplay, "button's display").onPress->Add({Hold(this), &UIButton::InvokePressMethod});
}

bool UIButtonDisplay::SetCheck(bool on)
{
    if (m_Check)
        m_Check->SetActive(on);
    // The exchange yields the old state: from off, SetCheck(true) compares false with true and
    // reports a change, and a second SetCheck(true) reports none.
    return std::exchange(m_On, on) != on;
}

void UIButtonDisplay::Read(const Field& field)
{
    UIDisplay::Read(field);
    field.Read("buttonType", m_ButtonType);
    field.Read("on", m_On);
    field.Read("check", m_Check);
    field.Read("sound", m_Sound);
}

void UIButtonDisplay::Update()
{
    if (!m_Button || !m_Button->IsHeld())
        return;
    // A press held on a button that is not interactable, or whose element is gone, is cancelled
    // instead of reported.
    if (m_Button->IsInteractable() && UI())
        onPress.Raise();
    else
        m_Button->CancelPress();
}

} // namespace TqGame::UI
