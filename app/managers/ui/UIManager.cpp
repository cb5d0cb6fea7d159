/*
 * Moves between pages by making the new one current, awaiting its Enter and only then closing the
 * old page's windows and exiting it. Home, Forward and Back all go through SwitchViewAsync; they
 * differ in whether the old page is stacked and in what is cleared afterwards. Waits and hooks may
 * start another navigation, so pages are checked again after them and the page cache is copied
 * before it is walked. Initialize has to come before OnEnter, which makes the root and the mask
 * from what it was given.
 */
#include "app/managers/ui/UIManager.h"

#include "engine/core/ScopeExit.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/preferences/Preferences.h"
#include "ui/UIRoot.h"
#include "ui/UIUtility.h"

namespace TqGame::AOT::UI
{

using namespace Engine;
using namespace TqGame::UI;

namespace
{

// 100 covered pixels give a value of 1, which lowers an adjuster's top edge by 75 units.
constexpr float k_AdjustPerPixel = 0.01f;
constexpr float k_UnitsPerAdjust = 75;

/// Older systems do not report their notch, and get room for a usual one.
constexpr std::int32_t k_FirstVersionWithSafeArea = 29;
constexpr float k_AdjustWithoutSafeArea = 1.41f;

bool IsUsable(const std::shared_ptr<IViewBase>& page)
{
    return page && !page->IsDisposed();
}

} // namespace

template <typename Visit>
void UIManager::ForEachWindow(Visit visit)
{
    m_Windows.Update([&](std::shared_ptr<UIWindow<>> window) {
        if (IsLive(window))
            visit(window);
        else
            m_Windows.Remove(window);
    });
}

void UIManager::Initialize(std::shared_ptr<UIConfig> config, std::shared_ptr<Template> mask)
{
    m_Config = std::move(config);
    m_MaskTemplate = std::move(mask);
}

Task<> UIManager::Home(ViewClass type)
{
    const std::shared_ptr<IViewBase> view = GetView(type);
    // If the page fails to enter, the exception skips the clearing below and the older pages stay
    // usable.
    co_await SwitchViewAsync(view, false);
    if (IsUsable(view)) // or a later home navigation has cleared up already
        ClearCache(true);
}

Task<> UIManager::Forward(ViewClass type)
{
    const std::shared_ptr<IViewBase> view = GetView(type);
    co_await SwitchViewAsync(view, true);
}

Task<> UIManager::Back()
{
    std::erase_if(m_Stack, [](const auto& page) { return page->IsDisposed(); });
    if (m_Stack.empty())
    {
        Log::Error("current is the Top view, cannot pop!");
        co_return;
    }

    const std::shared_ptr<IViewBase> view = m_Stack.back();
    // Taken off before the wait, so that another Back meanwhile goes to the page below it.
    m_Stack.pop_back();
    try
    {
        co_await SwitchViewAsync(view, false);
    }
    catch (...)
    {
        // Put back after a failure, unless another navigation has made it current or disposed it.
        if (view != m_Current && IsUsable(view))
            m_Stack.emplace_back(view)->Track();
        throw;
    }
}

std::shared_ptr<IViewBase> UIManager::GetView(const ViewClass& type)
{
    const auto cached = std::ranges::find(m_Views, type.Id, &decltype(m_Views)::value_type::first);
    if (cached != m_Views.end())
    {
        if (IsUsable(cached->second))
            return cached->second;
        m_Views.erase(cached);
    }

    std::shared_ptr<IViewBase> view = type.Create();
    // Cached before Init, so a request for the same class from within Init finds this page instead
    // of making a second one.
    m_Views.emplace_back(type.Id, view);
    try
    {
        view->Init();
    }
    catch (...)
    {
        // Out of the cache before it is disposed, so the next request makes a new page.
        std::erase(m_Views, std::pair(type.Id, view));
        Log::Guard([&] { view->Dispose(); });
        throw;
    }
    return view;
}

std::shared_ptr<UIWindow<>> UIManager::GetWindow(const IWindowGroup* group, const WindowClass& type)
{
    std::shared_ptr<UIWindow<>> match;
    ForEachWindow([&](const auto& window) {
        // The class has to match exactly; a window of a derived class is a different one.
        if (window->Group() == group && Type::OfObject(*window) == type.Id)
            match = window;
    });
    if (match)
        return match;

    match = type.Create();
    UIUtility::BindUnderRoot(match, "Window");
    match->SetGroup(group);
    // Added last: a window that fails to bind under the root never enters the set.
    m_Windows.Add(match);
    return match;
}

void UIManager::CloseWindow(UIWindow<>& window)
{
    if (window)
        window.Hide();
}

void UIManager::CloseAllWindows()
{
    ForEachWindow([](const auto& window) { window->Hide(); });
}

void UIManager::CloseAllWindows(const IWindowGroup* group)
{
    ForEachWindow([=](const auto& window) {
        // Without the check for null, windows that were opened without a group would match.
        if (group && window->Group() == group)
            window->Hide();
    });
}

void UIManager::DisposeAllWindows(const IWindowGroup* group)
{
    ForEachWindow([=](const auto& window) {
        if (group && window->Group() == group)
            window->Dispose();
    });
}

void UIManager::ClearWindow()
{
    ForEachWindow([](const auto& window) { window->Dispose(); });
    m_Windows.Clear();
    m_StashStack.clear();
}

void UIManager::StashWindow()
{
    // Stashing twice loses nothing, as windows already off the screen still count as shown and are
    // collected again.
    m_StashStack.clear();
    ForEachWindow([this](const auto& window) {
        if (!window->Shown())
            return;
        window->SetActive(false);
        m_StashStack.push_back(window);
    });
}

void UIManager::UnstashWindow()
{
    // The list is emptied first, so a stash made from a window's hook starts a new one.
    const auto stashed = std::exchange(m_StashStack, {});
    for (auto window = stashed.rbegin(); window != stashed.rend(); ++window)
    {
        // A window that was hidden while stashed stays off the screen.
        if ((*window)->Shown())
            (*window)->SetActive(true);
    }
}

bool UIManager::IsWindowShown(std::string_view windowName)
{
    // Empty means not found yet, which differs from found but hidden: if the first match is hidden
    // and a second one is shown, the answer is false.
    std::optional<bool> shown;
    ForEachWindow([&](const auto& window) {
        if (!shown && Type::OfObject(*window).Name() == windowName)
            shown = window->Shown();
    });
    return shown.value_or(false);
}

void UIManager::ShowLoading()
{
    ++m_Depth;
    if (const auto mask = m_Mask)
        mask->SetActive(true);
}

void UIManager::HideLoading()
{
    // The count goes down before the mask is tested, so calls stay paired even while there is no
    // mask.
    if (const auto mask = m_Mask; --m_Depth <= 0 && mask)
        mask->SetActive(false);
}

void UIManager::Localize() const
{
    Deref(m_Root, "UI root").Localize();
}

void UIManager::ModifyAdjusterValue(float value)
{
    m_AdjustValue = value;
    // Walks a copy, since GetRoot may add or remove adjusters.
    for (const auto& link : std::vector(m_ContentList))
    {
        if (const auto adjuster = link.lock())
            ModifyUILayoutAdjuster(value, *adjuster);
    }
}

void UIManager::SaveUserCustomSetting() const
{
    Preferences::SetFloat(SCREEN_ADJUST_VALUE, m_AdjustValue);
}

void UIManager::AddAdjusterWindow(const std::shared_ptr<IUILayoutAdjuster>& UI)
{
    std::erase_if(m_ContentList, [](const auto& link) { return link.expired(); });
    m_ContentList.emplace_back(UI);
    ModifyUILayoutAdjuster(m_AdjustValue, Deref(UI, "layout adjuster"));
}

void UIManager::RemoveAdjusterWindow(const IUILayoutAdjuster& UI)
{
    // Compares addresses. An expired link locks to null and so matches nothing.
    const auto found = std::ranges::find(m_ContentList, &UI, [](const auto& link) { return link.lock().get(); });
    if (found != m_ContentList.end())
        m_ContentList.erase(found);
}

std::int32_t UIManager::GetSystemVersion()
{
    constexpr std::string_view k_Mark = "API-";
    const std::string_view system = Platform::OperatingSystem();
    Log::Info("当前操作系统：{0}", system);
    for (std::size_t at = system.find(k_Mark); at != system.npos; at = system.find(k_Mark, at + 1))
    {
        // A mark without digits after it is passed over: "API-x API-30" gives 30. A number that
        // cannot be parsed gives -1.
        const std::string_view rest = system.substr(at + k_Mark.size());
        if (const auto digits = rest.substr(0, rest.find_first_not_of("0123456789")); !digits.empty())
            return ParseNumber<std::int32_t>(digits).value_or(-1);
    }
    return -1;
}

void UIManager::OnEnter()
{
    m_Root = UIGlobal::Initialize(m_Config);
    m_Mask = UIUtility::CreateUIBase(m_Root->rectTransform(), m_MaskTemplate);
    Deref(m_Mask, "loading mask").SetActive(false);

    LoadAdjustValue();
    // A stored 0 counts as no setting, and the default is worked out again.
    if (m_AdjustValue != 0)
        return;
    const float covered = std::max(static_cast<float>(Screen::Height()) - Screen::SafeArea().Size.y, 0.0f);
    const std::int32_t version = GetSystemVersion();
    // An unknown version is -1 and so takes the fixed value, 1.41 * 75 = 105.75 units. Otherwise a
    // height of 2400 with a safe area of 2300 gives 1.
    m_AdjustValue = version < k_FirstVersionWithSafeArea ? k_AdjustWithoutSafeArea : covered * k_AdjustPerPixel;
    Log::Info("SafeArea Default Value : {0} at Version : {1}", m_AdjustValue, version);
}

void UIManager::OnExit()
{
    // Runs at the very end, also when a step below throws, because pages and windows are taken
    // down while the root still stands.
    const ScopeExit release([this] {
        m_Mask.reset();
        if (std::exchange(m_Root, nullptr))
            Log::Guard(UIGlobal::Dispose);
    });
    if (const auto page = std::exchange(m_Current, nullptr); IsUsable(page))
        Log::Guard([&] { page->Exit(); });
    // Pages go first, each with its own windows; ClearWindow then takes the windows of other
    // owners.
    ClearCache(false);
    ClearWindow();
}

Task<> UIManager::SwitchViewAsync(std::shared_ptr<IViewBase> view, bool track)
{
    if (view == m_Current)
        co_return;
    ShowLoading();
    // Each switch undoes its own ShowLoading, on failure too, so the mask stays while an
    // overlapping switch still waits.
    const ScopeExit unmask([this] { Log::Guard([this] { HideLoading(); }); });

    const std::shared_ptr<IViewBase> previous = std::exchange(m_Current, view);
    try
    {
        co_await view->Enter();
    }
    catch (...)
    {
        // Steps back only if no later switch has taken over. The previous page may have been
        // disposed during the wait, which leaves none current.
        if (m_Current == view)
            m_Current = IsUsable(previous) ? previous : nullptr;
        throw;
    }
    Leave(previous, track);
}

// On the first navigation there is no page to leave, and nothing here runs. A page is stacked only
// after it has exited.
void UIManager::Leave(const std::shared_ptr<IViewBase>& page, bool track)
{
    // During the wait or in any of these hooks, another navigation may dispose the page or return to it.
    const auto isStillLeft = [&] { return IsUsable(page) && page != m_Current; };
    if (isStillLeft())
        CloseAllWindows(page.get());
    if (isStillLeft())
        page->Exit();
    if (track && isStillLeft())
        m_Stack.emplace_back(page)->Track();
}

void UIManager::ClearCache(bool ignoreCurrent)
{
    m_Stack.clear();
    for (const auto& entry : std::vector(m_Views))
    {
        if (ignoreCurrent && entry.second == m_Current)
            continue;
        // Out of the cache before its hooks run, so GetView cannot hand out a page that is being
        // disposed. Its windows go before it, as they are found by their group.
        std::erase(m_Views, entry);
        DisposeAllWindows(entry.second.get());
        entry.second->Dispose();
    }
}

void UIManager::LoadAdjustValue()
{
    if (Preferences::HasKey(SCREEN_ADJUST_VALUE))
        m_AdjustValue = Preferences::GetFloat(SCREEN_ADJUST_VALUE);
}

void UIManager::ModifyUILayoutAdjuster(float value, IUILayoutAdjuster& UI)
{
    if (const Handle<RectTransform> root = UI.GetRoot())
    {
        // Stretches the root over its parent, then lowers only the top edge: a value of 2 moves it
        // down by 150 units.
        root->SetAnchors(Vector2(0), Vector2(1));
        root->SetOffsets(Vector2(0), {0, -k_UnitsPerAdjust * value});
    }
}

} // namespace TqGame::AOT::UI
