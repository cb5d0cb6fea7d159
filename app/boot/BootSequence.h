#pragma once

#include "app/updater/Updater.h"
#include "engine/core/Handle.h"

namespace TqGame::AOT
{

class Loading;

/// The app's ways in and out: the boot with its steps, entering and leaving the game, and the two restarts. None of
/// them checks whether another is under way.
class BootSequence final : public Engine::TaskOwner
{
public:
    explicit BootSequence(Engine::Handle<Loading> loading) : m_Loading(loading) {}
    ~BootSequence();

    [[nodiscard]] bool Running() const { return m_Running; }

    /// The first boot, with its reports.
    Engine::Task<> Boot();
    Engine::Task<> RestartGame();
    Engine::Task<> RestartApp();
    void ExitApp();

private:
    /// A failure is shown, logged and passed on. What has been started stays started.
    Engine::Task<> EnterApp();
    Engine::Task<> RunSteps();

    Engine::Task<> LoadConfiguration();
    Engine::Task<> TryLoadAppConfig();

    /// False when the player declined the download.
    Engine::Task<bool> UpdateAssets();
    Engine::Task<bool> ConfirmDownload();
    [[nodiscard]] float DownloadProgress() const;
    [[nodiscard]] std::string GetDownloadSpeedStr(float deltaTime);

    Engine::Task<> EnterGame();
    static void ExitGame();

    Engine::Handle<Loading> m_Loading;
    Updater m_Updater;
    bool m_Running = false;
};

} // namespace TqGame::AOT
