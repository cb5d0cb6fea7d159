#pragma once

#include "app/core/Managers.h"
#include "engine/scene/Component.h"

namespace TqGame::AOT
{

class AppConfig;

/// The root component of a run. It creates every manager, boots the game, ticks the managers while it runs, and ends
/// them when it is destroyed. Everything reaches a manager through it; since it in turn knows them all, its code
/// lies above them, in app/boot.
class App final : public Engine::Component
{
public:
    /// Each is null while no such manager is registered. Camera and UI outlast their manager's removal.
    [[nodiscard]] static Asset::AssetManager* Asset();
    [[nodiscard]] static Audio::AudioManager* Audio();
    [[nodiscard]] static EventManager* Event();
    [[nodiscard]] static HotfixManager* Hotfix();
    [[nodiscard]] static Scene::SceneManager* Scene();
    [[nodiscard]] static SDK::SDKManager* SDK();
    [[nodiscard]] static ConfigManager* Config();
    [[nodiscard]] static Update::UpdateManager* UpdateM();
    [[nodiscard]] static Condition::ConditionManager* Condition();
    [[nodiscard]] static Debugger::DebugManager* Debug();
    [[nodiscard]] static Flow::FlowManager* Flow();
    [[nodiscard]] static TqTime::TimeManager* Time();
    [[nodiscard]] static TqCamera::CameraManager* Camera();
    [[nodiscard]] static Reddot::ReddotManager* Reddot();
    [[nodiscard]] static DB::DatabaseManager* DB();
    [[nodiscard]] static Net::NetworkManager* Network();
    [[nodiscard]] static UI::UIManager* UI();
    [[nodiscard]] static Pool::PoolManager* Pool();

    /// From the start of the boot until the app has exited.
    [[nodiscard]] static bool Running();

    /// For the event log: the network manager's hardware address, or nothing while there is no such manager.
    [[nodiscard]] static std::string MacAddress();

    /// Leaves the game, reloads the global scene and the boot texts, and enters the game again. A failure is logged.
    static void RestartGame();

    /// Exits the app and boots it again, with the same managers. It runs on if its caller is cancelled meanwhile.
    static Engine::Task<> RestartApp();

    /// For the configuration: has the SDK manager take the log URL anew, and returns the one it then has.
    static std::string PassOnLogUrl();

    /// For the configuration: tells the network manager, while the app is running.
    static void PassOnNetworkDebug(bool enable);

    void Read(const Engine::Field& field) override;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Handle<AppConfig> m_AppConfig;
};

} // namespace TqGame::AOT
