/*
 * Prepares the UI manager and brings the player to the home page. Configure gathers the templates,
 * the camera and the text and sprite lookups into one config before the manager is initialised
 * with it. Open relies on that: it registers the panel classes, then loads the texts and the home
 * page while the mask is up.
 */
#include "sample/ui/Interface.h"

#include "engine/assets/Resources.h"
#include "engine/core/ScopeExit.h"
#include "engine/graphics/Material.h"
#include "sample/ui/ArmoryPage.h"
#include "sample/ui/BattlePage.h"
#include "sample/ui/HomePage.h"
#include "sample/ui/RenameWindow.h"
#include "sample/ui/RosterPage.h"
#include "sample/ui/Texts.h"

namespace Sample::Interface
{

using namespace Engine;
using namespace TqGame::AOT;

void Configure(Handle<Camera> uiCamera)
{
    auto& assets = Deref(App::Asset(), "asset manager");
    const auto config = std::make_shared<TqGame::UI::UIConfig>();
    config->RootAsset = assets.LoadAsset<Template>("UIRoot");
    config->ClickEffectAsset = assets.LoadAsset<Template>("UIClickEffect");
    config->GrayMaterialAsset = Resources::Load<Material>("engine/materials/CanvasGray.material.json");
    config->UICamera = uiCamera;
    config->InternalTransferLocalizationFunc = Texts::Find;
    config->InternalLoadSpriteFunc = [](TqGame::UI::UIImage& image, const std::string& name) {
        return SetSprite(image, name);
    };
    App::UI()->Initialize(config, assets.LoadAsset<Template>("UILoadingMask"));
}

Task<> Open()
{
    RegisterElements<HomePanel, RosterPanel, ArmoryPanel, RenamePanel, BattlePanel, Weapon, WeaponSlot>();
    App::UI()->ShowLoading();
    // Runs however the coroutine ends, also by an exception, and checks the manager because it may
    // have gone while the tasks were awaited.
    const ScopeExit unmask([] { App::UI() ? App::UI()->HideLoading() : void(); });
    co_await Texts::Preload();
    co_await App::UI()->Home<HomePage>();
}

} // namespace Sample::Interface
