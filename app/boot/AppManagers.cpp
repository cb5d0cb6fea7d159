/*
 * Lists the managers in two groups and gives typed access to each one. App walks the lists to
 * register and remove managers, BootSequence to start and stop them, so a manager in neither list
 * gets none of that from them. The accessors ask the registry by type; Camera and UI also remember
 * what they found, so they can still answer once it is gone.
 */
#include "app/boot/AppManagers.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/audio/AudioManager.h"
#include "app/managers/camera/CameraManager.h"
#include "app/managers/condition/ConditionManager.h"
#include "app/managers/config/ConfigManager.h"
#include "app/managers/db/DatabaseManager.h"
#include "app/managers/debugger/DebugManager.h"
#include "app/managers/event/EventManager.h"
#include "app/managers/flow/FlowManager.h"
#include "app/managers/hotfix/HotfixManager.h"
#include "app/managers/network/NetworkManager.h"
#include "app/managers/pool/PoolManager.h"
#include "app/managers/reddot/ReddotManager.h"
#include "app/managers/scene/SceneManager.h"
#include "app/managers/sdk/SDKManager.h"
#include "app/managers/time/TimeManager.h"
#include "app/managers/ui/UIManager.h"
#include "app/managers/update/UpdateManager.h"
#include "engine/core/FrameLoop.h"

namespace TqGame::AOT
{
namespace
{

/// For managers that objects still ask for as they are destroyed, after the app: kept until the runtime ends.
template <typename T>
T* GetKeptManager()
{
    // One slot per manager type, since each instantiation of the template has its own static.
    static std::shared_ptr<ManagerBase> s_Kept;
    // The registry is asked on every call, so a newly registered manager replaces the kept one.
    // When it finds nothing, the manager kept by an earlier call is returned, or null if no call
    // was made while one was registered.
    if (std::shared_ptr<ManagerBase> registered = ManagerBase::Find(Engine::TypeOf<T>()))
    {
        // The exchange yields the old value, so the shutdown hook is added only when the slot goes
        // from empty to filled. A hundred calls in one run still add a single hook.
        if (!std::exchange(s_Kept, std::move(registered)))
            Engine::FrameLoop::OnShutdown().Add([] { s_Kept = nullptr; });
    }
    return static_cast<T*>(s_Kept.get());
}

} // namespace

std::span<const ManagerType> AppManagerTypes()
{
    // Static, because the returned span only points at the array and would dangle if it were a
    // local.
    static const ManagerType s_AppManagerTypes[] = {
        ManagerType::Of<Asset::AssetManager>(),
        ManagerType::Of<Audio::AudioManager>(),
        ManagerType::Of<EventManager>(),
        ManagerType::Of<HotfixManager>(),
        ManagerType::Of<Scene::SceneManager>(),
        ManagerType::Of<SDK::SDKManager>(),
        ManagerType::Of<ConfigManager>(),
        ManagerType::Of<Update::UpdateManager>(),
        ManagerType::Of<Condition::ConditionManager>(),
        ManagerType::Of<Debugger::DebugManager>(),
        ManagerType::Of<Flow::FlowManager>(),
        ManagerType::Of<TqTime::TimeManager>(),
        ManagerType::Of<TqCamera::CameraManager>(),
        ManagerType::Of<Reddot::ReddotManager>(),
        ManagerType::Of<DB::DatabaseManager>(),
    };
    return s_AppManagerTypes;
}

std::span<const ManagerType> GameManagerTypes()
{
    // Started by BootSequence::EnterGame between the script's BeforeEnter and AfterEnter, and not
    // together with the list above.
    static const ManagerType s_GameManagerTypes[] = {
        ManagerType::Of<Net::NetworkManager>(),
        ManagerType::Of<UI::UIManager>(),
        ManagerType::Of<Pool::PoolManager>(),
    };
    return s_GameManagerTypes;
}

Asset::AssetManager* App::Asset()
{
    return ManagerBase::GetManager<Asset::AssetManager>();
}

Audio::AudioManager* App::Audio()
{
    return ManagerBase::GetManager<Audio::AudioManager>();
}

EventManager* App::Event()
{
    return ManagerBase::GetManager<EventManager>();
}

HotfixManager* App::Hotfix()
{
    return ManagerBase::GetManager<HotfixManager>();
}

Scene::SceneManager* App::Scene()
{
    return ManagerBase::GetManager<Scene::SceneManager>();
}

SDK::SDKManager* App::SDK()
{
    return ManagerBase::GetManager<SDK::SDKManager>();
}

ConfigManager* App::Config()
{
    return ManagerBase::GetManager<ConfigManager>();
}

Update::UpdateManager* App::UpdateM()
{
    return ManagerBase::GetManager<Update::UpdateManager>();
}

Condition::ConditionManager* App::Condition()
{
    return ManagerBase::GetManager<Condition::ConditionManager>();
}

Debugger::DebugManager* App::Debug()
{
    return ManagerBase::GetManager<Debugger::DebugManager>();
}

Flow::FlowManager* App::Flow()
{
    return ManagerBase::GetManager<Flow::FlowManager>();
}

TqTime::TimeManager* App::Time()
{
    return ManagerBase::GetManager<TqTime::TimeManager>();
}

TqCamera::CameraManager* App::Camera()
{
    // A pointer that is not null does not prove that the manager is still registered; after
    // App::OnDestroy it may be the kept one. The same holds for UI.
    return GetKeptManager<TqCamera::CameraManager>();
}

Reddot::ReddotManager* App::Reddot()
{
    return ManagerBase::GetManager<Reddot::ReddotManager>();
}

DB::DatabaseManager* App::DB()
{
    return ManagerBase::GetManager<DB::DatabaseManager>();
}

Net::NetworkManager* App::Network()
{
    return ManagerBase::GetManager<Net::NetworkManager>();
}

UI::UIManager* App::UI()
{
    return GetKeptManager<UI::UIManager>();
}

Pool::PoolManager* App::Pool()
{
    return ManagerBase::GetManager<Pool::PoolManager>();
}

std::string App::MacAddress()
{
    return Network() ? Network()->MacAddress() : "";
}

std::string App::PassOnLogUrl()
{
    // This happens in every App::Awake: AppConfig::Initialize sets the login URL before the
    // managers are registered there.
    if (SDK() == nullptr)
        return {};
    SDK()->UpdateLogUrl();
    return SDK()->Url();
}

void App::PassOnNetworkDebug(bool enable)
{
    // A change made while the app is not running is dropped here, not queued for later.
    if (Running() && Network())
        Network()->ConfigDebugMode(enable);
}

} // namespace TqGame::AOT
