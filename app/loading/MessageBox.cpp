/*
 * Turns two button clicks into the result of a task. Show activates the object and looks once a
 * frame whether it is still active; a click stores its answer and deactivates the object, which
 * ends that wait.
 */
#include "app/loading/MessageBox.h"

#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"

namespace TqGame::AOT
{

using namespace Engine;

static const ComponentRegistration<MessageBox> k_MessageBox;

void MessageBox::SetContent(std::string_view content, std::string_view confrim, std::string_view cancel) const
{
    m_Content->SetText(content);
    m_ConfrimLabel->SetText(confrim);
    m_CancelLabel->SetText(cancel);
}

Task<bool> MessageBox::Show()
{
    Owner().SetActive(true);
    while (Owner().ActiveSelf())
        co_await NextFrame();
    co_return m_Confirm;
}

void MessageBox::Read(const Field& field)
{
    ReadValue(field["title"], m_Title);
    ReadValue(field["content"], m_Content);
    ReadValue(field["confirmButton"], m_ConfirmBtn);
    ReadValue(field["confirmLabel"], m_ConfrimLabel);
    ReadValue(field["cancelButton"], m_CancelBtn);
    ReadValue(field["cancelLabel"], m_CancelLabel);
}

void MessageBox::Awake()
{
    m_ConfirmBtn->Clicked().Add({this, &MessageBox::Confirm});
    m_CancelBtn->Clicked().Add({this, &MessageBox::Cancel});
}

void MessageBox::OnDestroy()
{
    // The buttons may be destroyed before the box, so each handle is tested before its listener is
    // removed.
    if (m_ConfirmBtn)
        m_ConfirmBtn->Clicked().Remove({this, &MessageBox::Confirm});
    if (m_CancelBtn)
        m_CancelBtn->Clicked().Remove({this, &MessageBox::Cancel});
}

// The answer is stored before the object is hidden, because Show reads it as soon as it finds the
// object inactive.
void MessageBox::Answer(bool confirm)
{
    m_Confirm = confirm;
    Owner().SetActive(false);
}

} // namespace TqGame::AOT
