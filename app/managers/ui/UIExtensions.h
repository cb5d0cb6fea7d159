#pragma once

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/ui/UIManager.h"
#include "engine/scene/Template.h"
#include "ui/UIUtility.h"

// What the scripts open windows, load sprites and make elements with.
namespace TqGame::AOT
{
namespace UI::Detail
{

template <std::derived_from<UIWindow<>> TWindow>
std::shared_ptr<TWindow> WindowOf(const IWindowGroup* group)
{
    UIManager& manager = Engine::Deref(App::UI(), "UI manager");
    return std::static_pointer_cast<TWindow>(manager.GetWindow(group, WindowClass::Of<TWindow>()));
}

template <typename TWindow, typename... TParam>
Engine::Task<std::shared_ptr<TWindow>> Open(const IWindowGroup* group, Engine::Task<> (UIWindow<>::*show)(),
                                            TParam... param)
{
    const std::shared_ptr<TWindow> window = WindowOf<TWindow>(group);
    (window->Bind(std::move(param)), ...);
    co_await (*window.*show)();
    co_return window;
}

} // namespace UI::Detail

/// Shows the group's window of that class, after binding `param` to it if one is given.
template <typename TWindow, typename... TParam>
    requires(sizeof...(TParam) <= 1)
Engine::Task<std::shared_ptr<TWindow>> OpenWindow(const UI::IWindowGroup* group, TParam... param)
{
    return UI::Detail::Open<TWindow>(group, &UI::UIWindow<>::Show, std::move(param)...);
}

template <typename TWindow, typename... TParam>
    requires(sizeof...(TParam) <= 1)
Engine::Task<std::shared_ptr<TWindow>> OpenWindowModal(const UI::IWindowGroup* group, TParam... param)
{
    return UI::Detail::Open<TWindow>(group, &UI::UIWindow<>::ShowModal, std::move(param)...);
}

/// A window that was never opened is made for this.
template <typename TWindow>
void CloseWindow(const UI::IWindowGroup* group)
{
    UI::UIManager::CloseWindow(*UI::Detail::WindowOf<TWindow>(group));
}

/// The sprite is held until the image's node is destroyed.
Engine::Task<> SetSprite(const TqGame::UI::UIImage& image, std::string spriteName, bool nativeSize = false);

/// An element from the template that is named after its class. Null without a group, or when the template gives no `T`.
template <std::derived_from<TqGame::UI::UIBase> T>
Engine::Task<std::shared_ptr<T>> CreateUIAsync(std::shared_ptr<Asset::AssetGroup> group,
                                               std::shared_ptr<TqGame::UI::UIBase> parent)
{
    if (!group)
        co_return nullptr;
    const auto origin = co_await group->LoadAssetAsync<Engine::Template>(Engine::TypeOf<T>().Name());
    co_return TqGame::UI::UIUtility::CreateUIBase<T>(parent.get(), origin);
}

} // namespace TqGame::AOT
