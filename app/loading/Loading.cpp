/*
 * Runs the boot screen's state between steps. SetTarget announces a step, then Update carries the
 * step's own progress and side text from the two optional sources to the Progress component, which
 * does the drawing. Since SetTarget drops the side-text source, a step has to set that source
 * after announcing itself.
 */
#include "app/loading/Loading.h"

#include "app/core/App.h"
#include "app/core/AppConfig.h"
#include "app/loading/MessageBox.h"
#include "app/loading/Progress.h"
#include "app/managers/sdk/SDKManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

const ComponentRegistration<Loading> k_Loading;

constexpr float k_SideTextInterval = 0.5f;

std::string TipsOr(AppStep step, const std::string& fallback)
{
    const auto found = AppConfig::LoadingTips().find(step);
    return found == AppConfig::LoadingTips().end() ? fallback : found->second;
}

} // namespace

void Loading::Show() const
{
    Owner().SetActive(true);
    m_Progress->Owner().SetActive(true);
    m_MessageBox->Owner().SetActive(false);
}

void Loading::Close() const
{
    Owner().SetActive(false);
    m_Progress->Owner().SetActive(false);
    m_MessageBox->Owner().SetActive(false);
}

void Loading::SetTarget(float target, AppStep step)
{
    Deref(App::SDK(), "SDK manager").Step(step);
    m_Progress->SetTips(TipsOr(step, "Missing Tips"));
    m_Progress->SetTarget(target);
    m_ExternStrGetter = nullptr;
    // A full interval counts as already over, so a source set now is asked on the next Update
    // instead of half a second later.
    m_TempTime = k_SideTextInterval;
}

void Loading::SetProgress(float progress)
{
    // Update would overwrite the fixed value on the next frame if a source were still set.
    m_PorgressGetter = nullptr;
    m_Progress->SetProgress(progress);
}

Task<bool> Loading::ShowMessageBox(const std::string& title, const std::string& content) const
{
    m_MessageBox->SetTitle(title);
    m_MessageBox->SetContent(content, AppLanguage::Label_Confrim, AppLanguage::Label_Cancel);
    return m_MessageBox->Show();
}

// The distance left on the bar doubles as the wait in seconds: at 0.6 with a target of 0.9 it
// pauses for 0.3 seconds.
Task<> Loading::Complete()
{
    co_await WaitSeconds(m_Progress->DiplayProgressLeft());
    SetTarget(1, AppStep::Completed);
    SetProgress(1);
    co_await WaitSeconds(m_Progress->DiplayProgressLeft());
    Close();
}

void Loading::Error(const std::exception_ptr& ex)
{
    std::string text = TipsOr(AppStep::Error, "Error");
    Log::Guard([&] { text = Format(text, ex); }); // a configured text that is no format is still shown
    m_Progress->SetTips(std::move(text));
}

void Loading::Read(const Field& field)
{
    ReadValue(field["progress"], m_Progress);
    ReadValue(field["messageBox"], m_MessageBox);
}

void Loading::Update()
{
    if (m_PorgressGetter)
        m_Progress->SetProgress(m_PorgressGetter());

    m_TempTime += Time::Delta();
    if (m_TempTime < k_SideTextInterval)
        return;
    m_TempTime = 0;
    if (!m_ExternStrGetter)
        return;
    std::string sideText = m_ExternStrGetter(k_SideTextInterval);
    // An empty answer keeps the timer full, so the next frame asks again. The empty text is still
    // passed on and clears the previous one.
    if (sideText.empty())
        m_TempTime = k_SideTextInterval;
    m_Progress->SetExternStr(std::move(sideText));
}

} // namespace TqGame::AOT
