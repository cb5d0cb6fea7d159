#include "app/managers/ui/UIWindow.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "engine/core/ScopeExit.h"
#include "engine/scene/Template.h"
#include "ui/UIButton.h"
#include "ui/UIUtility.h"

namespace TqGame::AOT::UI
{

using namespace Engine;
using namespace TqGame::UI;

Task<> UIWindow<>::Show()
{
    if (!m_Shown && !m_Loading)
        HideModal(); // still up if a hide animation is being cut short
    return Open();
}

Task<> UIWindow<>::ShowModal()
{
    if (m_Shown || m_Loading || !*this)
        co_return;
    const std::shared_ptr<UIBase> self = shared_from_this();
    if (!IsLive(m_Modal))
        CreateModal();
    m_Modal->SetActive(true);
    try
    {
        co_await Open();
    }
    catch (...)
    {
        if (!m_Shown)
            HideModal();
        throw;
    }
}

void UIWindow<>::Hide()
{
    if (std::exchange(m_Shown, false))
        DoHideAnimation(WhileLive(&UIWindow::FinishHiding));
}

void UIWindow<>::Dispose()
{
    if (std::exchange(m_Shown, false) && *this)
        OnHide();
    UIBase::Dispose();
}

void UIWindow<>::DoShowAnimation(Action<> callback)
{
    if (callback)
        callback();
}

void UIWindow<>::DoHideAnimation(Action<> callback)
{
    if (callback)
        callback();
}

Task<> UIWindow<>::Open()
{
    if (m_Loading || !*this)
        co_return;
    const std::shared_ptr<UIBase> self = shared_from_this();
    if (!IsLive(m_ContentPanel))
        co_await Prepare();
    if (*self)
        DoShow();
}

Task<> UIWindow<>::Prepare()
{
    m_Loading = true;
    const ScopeExit loaded([window = Hold(this)] { window->m_Loading = false; });
    const std::shared_ptr<UIBase> content = co_await OnInit();
    if (!*this)
    {
        if (content)
            content->Dispose();
        co_return;
    }

    SetName("Window - " + Deref(content, "window's content").name());
    content->SetName("m_ContentPanel");
    m_ContentPanel = content;
}

void UIWindow<>::DoShow()
{
    if (std::exchange(m_Shown, true))
        return;
    Action<> finish = WhileLive(&UIWindow::OnShown);
    transform()->SetSiblingIndex(std::numeric_limits<std::int32_t>::max());
    SetActive(true); // it may have been hidden while it was stashed
    m_ContentPanel->SetActive(true);
    if (*this && m_Shown)
        DoShowAnimation(std::move(finish));
}

void UIWindow<>::FinishHiding()
{
    OnHide();
    if (m_Shown) // opened again, during the animation or by the hook
        return;
    m_ContentPanel->SetActive(false);
    HideModal();
}

void UIWindow<>::CreateModal()
{
    const auto origin = Deref(App::Asset(), "asset manager").LoadAsset<Template>("UIModal");
    const auto background = UIUtility::CreateUIBase<UIBase>(this, origin);
    m_Modal = std::dynamic_pointer_cast<UIButton>(background);
    if (!m_Modal)
    {
        if (background)
            background->Dispose();
        throw InvalidOperationException("A modal window needs the template \"UIModal\", with a button on top.");
    }
    m_Modal->onClick->Add({this, &UIWindow::Hide});
    m_Modal->transform()->SetSiblingIndex(0);
}

void UIWindow<>::HideModal() const
{
    if (m_Modal)
        m_Modal->SetActive(false);
}

Action<> UIWindow<>::WhileLive(void (UIWindow::*finish)())
{
    return [link = std::weak_ptr(Hold(this)), finish] {
        if (const auto window = link.lock(); IsLive(window))
            (*window.*finish)();
    };
}

} // namespace TqGame::AOT::UI
