#pragma once

#include "app/managers/ui/UIContracts.h"
#include "ui/UIBase.h"

namespace TqGame::UI
{
class UIButton;
}

namespace TqGame::AOT::UI
{

using TqGame::UI::UIBase;

template <typename T = void>
class UIWindow;

/// A panel that is shown and hidden on its own, over a page, the manager or another window. The UI manager makes it
/// and gives it its node straight after construction.
template <>
class UIWindow<void> : public UIBase, public IWindowGroup
{
public:
    /// Null once the group is gone.
    [[nodiscard]] IWindowGroup* Group() const { return m_Group.lock().get(); }
    void SetGroup(const IWindowGroup* group) { m_Group = group ? group->Link() : std::weak_ptr<IWindowGroup>(); }
    [[nodiscard]] bool Shown() const { return m_Shown; }

    /// Makes the content when there is none. While that is under way, further calls end at once.
    Engine::Task<> Show();

    /// Over a background from the template "UIModal", a click on which hides the window.
    Engine::Task<> ShowModal();

    /// Nothing unless it is shown, so nothing while it loads.
    void Hide();

    /// A shown window gets its OnHide, without animation.
    void Dispose() override;

protected:
    /// Makes the content element under the window.
    virtual Engine::Task<std::shared_ptr<UIBase>> OnInit() = 0;
    virtual void OnShown() {}
    virtual void OnHide() {}

    /// An animation calls `callback` when it ends. That does nothing if the window was shown or hidden since.
    virtual void DoShowAnimation(Engine::Action<> callback);
    virtual void DoHideAnimation(Engine::Action<> callback);

    [[nodiscard]] const std::shared_ptr<UIBase>& ContentPanel() const { return m_ContentPanel; }

private:
    Engine::Task<> Open();
    Engine::Task<> Prepare();
    void DoShow();
    void FinishHiding();
    void CreateModal();
    void HideModal() const;
    [[nodiscard]] Engine::Action<> WhileLive(void (UIWindow::*finish)());

    std::weak_ptr<IWindowGroup> m_Group;
    std::shared_ptr<TqGame::UI::UIButton> m_Modal;
    std::shared_ptr<UIBase> m_ContentPanel;
    bool m_Shown = false;
    bool m_Loading = false;
};

/// A window with data, of which it keeps the latest.
template <typename T>
class UIWindow : public UIWindow<>, public IBindable<T>
{
public:
    [[nodiscard]] const T& Data() const { return m_Data; }
    void Bind(T data) override { m_Data = std::move(data); }

private:
    T m_Data{};
};

} // namespace TqGame::AOT::UI
