#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/ui/UIWindow.h"
#include "foundation/collections/UpdateSet.h"
#include "ui/UIGlobal.h"

namespace TqGame::AOT::UI
{

using ViewClass = TqGame::UI::ClassOf<IViewBase>;
using WindowClass = TqGame::UI::ClassOf<UIWindow<>>;

/// Owns the interface's root, one page of each class, the windows and the loading mask. In a switch the new page
/// enters before the old one exits, under the mask. Switches are not queued. One whose page fails to enter leaves
/// the old page current, and fails too.
class UIManager final : public ManagerBase, public IWindowGroup
{
public:
    static constexpr const char* SCREEN_ADJUST_VALUE = "SCREEN_ADJUST_VALUE";

    ~UIManager() override { CancelTasks(); }

    /// Before it is started. The mask is never moved to the front, so its template has to sort itself there.
    void Initialize(std::shared_ptr<TqGame::UI::UIConfig> config, std::shared_ptr<Engine::Template> mask);

    [[nodiscard]] const std::shared_ptr<IViewBase>& Current() const { return m_Current; }

    /// Null unless it is started.
    [[nodiscard]] const std::shared_ptr<TqGame::UI::UIRoot>& Root() const { return m_Root; }

    /// Makes the page current and disposes every other one. `param` is bound to the page first.
    Engine::Task<> Home(ViewClass type);

    template <typename TParam>
    Engine::Task<> Home(ViewClass type, TParam param)
    {
        Bind(type, std::move(param));
        co_await Home(type);
    }

    template <std::derived_from<IViewBase> TView>
    Engine::Task<> Home()
    {
        return Home(ViewClass::Of<TView>());
    }

    template <std::derived_from<IViewBase> TView, typename TParam>
    Engine::Task<> Home(TParam param)
    {
        return Home(ViewClass::Of<TView>(), std::move(param));
    }

    /// Makes the page current and puts the one before it on the back stack.
    Engine::Task<> Forward(ViewClass type);

    template <typename TParam>
    Engine::Task<> Forward(ViewClass type, TParam param)
    {
        Bind(type, std::move(param));
        co_await Forward(type);
    }

    template <std::derived_from<IViewBase> TView>
    Engine::Task<> Forward()
    {
        return Forward(ViewClass::Of<TView>());
    }

    template <std::derived_from<IViewBase> TView, typename TParam>
    Engine::Task<> Forward(TParam param)
    {
        return Forward(ViewClass::Of<TView>(), std::move(param));
    }

    /// With an empty back stack it only logs an error.
    Engine::Task<> Back();

    /// Made on first use.
    std::shared_ptr<IViewBase> GetView(const ViewClass& type);

    template <std::derived_from<IViewBase> TView>
    std::shared_ptr<TView> GetView()
    {
        return std::dynamic_pointer_cast<TView>(GetView(ViewClass::Of<TView>()));
    }

    /// The group's one window of that class, made on first use.
    std::shared_ptr<UIWindow<>> GetWindow(const IWindowGroup* group, const WindowClass& type);
    static void CloseWindow(UIWindow<>& window);
    void CloseAllWindows();

    /// These two do nothing without a group.
    void CloseAllWindows(const IWindowGroup* group);
    void DisposeAllWindows(const IWindowGroup* group);
    void ClearWindow();

    /// Takes the shown windows off the screen and brings them back. They count as shown throughout.
    void StashWindow();
    void UnstashWindow();

    /// Asks the first window whose class has that name.
    [[nodiscard]] bool IsWindowShown(std::string_view windowName);

    /// The mask stays up until every ShowLoading has had its HideLoading.
    void ShowLoading();
    void HideLoading();

    void Localize() const;

    /// How far adjusters keep from the top of the screen, in bands of 75 units.
    [[nodiscard]] float ScreenAdjustValue() const { return m_AdjustValue; }
    void ModifyAdjusterValue(float value);
    void SaveUserCustomSetting() const;
    void AddAdjusterWindow(const std::shared_ptr<IUILayoutAdjuster>& UI);
    void RemoveAdjusterWindow(const IUILayoutAdjuster& UI);

    /// The operating system's API level, or -1.
    [[nodiscard]] static std::int32_t GetSystemVersion();

private:
    void OnEnter() override;
    void OnExit() override;

    template <typename TParam>
    void Bind(const ViewClass& type, TParam param)
    {
        auto* page = dynamic_cast<IBindable<TParam>*>(GetView(type).get());
        if (!page)
            throw Engine::InvalidCastException(type.Id.Name() + " takes no " + Engine::TypeName<TParam>() + ".");
        page->Bind(std::move(param));
    }

    Engine::Task<> SwitchViewAsync(std::shared_ptr<IViewBase> view, bool track);
    void Leave(const std::shared_ptr<IViewBase>& page, bool track);
    void ClearCache(bool ignoreCurrent);

    /// Drops those that no longer exist on the way.
    template <typename Visit>
    void ForEachWindow(Visit visit);

    void LoadAdjustValue();
    static void ModifyUILayoutAdjuster(float value, IUILayoutAdjuster& UI);

    std::shared_ptr<IViewBase> m_Current;
    std::shared_ptr<TqGame::UI::UIRoot> m_Root;
    std::vector<std::pair<Engine::Type, std::shared_ptr<IViewBase>>> m_Views; ///< In the order they were made.
    std::vector<std::shared_ptr<IViewBase>> m_Stack;
    Collections::UpdateSet<std::shared_ptr<UIWindow<>>> m_Windows;
    std::vector<std::shared_ptr<UIWindow<>>> m_StashStack;
    std::shared_ptr<TqGame::UI::UIConfig> m_Config;
    std::shared_ptr<Engine::Template> m_MaskTemplate;
    std::shared_ptr<UIBase> m_Mask;
    std::int32_t m_Depth = 0; ///< Not clamped: a surplus HideLoading takes it below 0.
    float m_AdjustValue = 0;
    std::vector<std::weak_ptr<IUILayoutAdjuster>> m_ContentList;
};

} // namespace TqGame::AOT::UI
