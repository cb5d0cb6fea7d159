/*
 * Hosts the app's root component. Waking applies the engine settings, publishes the configuration,
 * creates the boot sequence, registers the managers and launches the boot; later frames tick the
 * managers while the sequence counts as running. That sequence lives in a file-level optional
 * which the static calls go through, so a restart needs a component that has woken and has not
 * been destroyed.
 */
#include "app/core/App.h"

#include "app/boot/AppManagers.h"
#include "app/boot/BootSequence.h"
#include "app/core/AppConfig.h"
#include "app/loading/Loading.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/sdk/SDKManager.h"
#include "app/updater/PackageServices.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Image.h"
#include "engine/core/Application.h"
#include "engine/core/ScopeExit.h"
#include "engine/io/PackagedFiles.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

const ComponentRegistration<App> k_App;

constexpr std::int32_t k_StartFrameRate = 30;

std::optional<BootSequence> s_Boot;

void ApplyEngineSettings()
{
    ApplicationSettings& settings = Application::Settings();
    settings.RunInBackground = true;
    // Holds only until AppConfig::Initialize, called later in Awake, raises it to 60.
    settings.TargetFrameRate = k_StartFrameRate;
    settings.LogShaderCompilation = true;
    settings.KeepScreenAwake = true;
}

template <typename T>
std::shared_ptr<T> LoadTextAsset(const std::string& path)
{
    Asset::AssetManager* assets = App::Asset();
    // The text system gets null, not a load, while the asset manager is absent or not enabled.
    return assets && assets->Enable() ? assets->LoadAsset<T>(path) : nullptr;
}

void HookTextAssets()
{
    TextAssets::Settings().FontRequested = [](const std::string& name) {
        return LoadTextAsset<Font>(TextAssets::Settings().FontFolder + name);
    };
    TextAssets::Settings().SpriteRequested = [](const std::string& name) {
        return LoadTextAsset<Sprite>(TextAssets::Settings().SpriteFolder + name);
    };
}

Handle<Loading> FindLoadingScreen()
{
    for (const Handle<Loading> loading : FindObjects<Loading>())
    {
        if (loading->Owner().ActiveInHierarchy())
            return loading;
    }
    return nullptr;
}

} // namespace

bool App::Running()
{
    return s_Boot && s_Boot->Running();
}

void App::RestartGame()
{
    Deref(s_Boot, "app").RestartGame().Forget();
}

Task<> App::RestartApp()
{
    return Deref(s_Boot, "app").RestartApp();
}

void App::Read(const Field& field)
{
    ReadValue(field["appConfig"], m_AppConfig);
    field.Read("bundleKey", BundleStream::KEY);
}

void App::Awake()
{
    ApplyEngineSettings();
    HookTextAssets();
    PackagedFiles::Initialize();
    // Comes before the boot, whose steps read the settings through the instance published here.
    m_AppConfig->Initialize();
    s_Boot.emplace(FindLoadingScreen());
    Owner().KeepAcrossScenes();

    for (const std::span<const ManagerType> types : {AppManagerTypes(), GameManagerTypes()})
    {
        // Both lists are registered before the boot starts, as its first report already needs the
        // SDK manager.
        for (const ManagerType& type : types)
            ManagerBase::AddManager(this, type);
    }
    s_Boot->Boot().Forget();
}

void App::Start()
{
    SDK::SDKManager::InitChannel();
}

void App::Update()
{
    if (Running())
        ManagerBase::Update();
}

void App::OnDestroy()
{
    if (!s_Boot)
        return;
    // Runs when the function is left, even by an exception, so the sequence outlives the exit and
    // the removal of the managers.
    const ScopeExit ended([] { s_Boot.reset(); });
    s_Boot->CancelTasks();
    s_Boot->ExitApp();
    std::ranges::for_each(GameManagerTypes(), ManagerBase::RemoveManager);
    std::ranges::for_each(AppManagerTypes(), ManagerBase::RemoveManager);
    if (m_AppConfig)
        m_AppConfig->Dispose();
}

} // namespace TqGame::AOT
