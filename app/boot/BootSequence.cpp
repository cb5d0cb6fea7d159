/*
 * Takes the app from the loading screen into the running game and out again. The steps load the
 * configuration, ready the updater, start the app managers, load the home scene, update the
 * assets, initialise the scripts and enter the game, in that order. Entering and leaving the game
 * call the configured main script by method name, before and after the game managers are started
 * or stopped. The steps share one updater and one loading screen, whose progress sources point
 * into the updater and this object.
 */
#include "app/boot/BootSequence.h"

#include "app/boot/AppManagers.h"
#include "app/core/App.h"
#include "app/core/AppConfig.h"
#include "app/loading/Loading.h"
#include "app/managers/debugger/DebugManager.h"
#include "app/managers/hotfix/HotfixManager.h"
#include "app/managers/scene/SceneManager.h"
#include "app/managers/sdk/SDKManager.h"
#include "engine/core/Application.h"
#include "engine/tasks/Wait.h"
#include "foundation/tools/PathUtility.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

constexpr std::int32_t k_ConfigRounds = 3;
constexpr std::int32_t k_Kilo = 1024;

std::string DownloadedConfigPath()
{
    return Tools::PathUtility::GetRegularPath(
        (Application::Settings().DataFolder / AppConfig::ConfigFileName()).string());
}

void TryRemoveLocalAppConfig()
{
    const bool removed = Log::Guard([] {
        const std::string path = DownloadedConfigPath();
        Log::Info("删除 AppConfig ： " + path);
        // A missing file is no error: remove then returns false without throwing.
        std::filesystem::remove(path);
        Log::Info("删除 AppConfig 成功： " + path);
    });
    if (!removed)
        Log::Error("初始 AppConfig 删除失败！");
}

/// A downloaded file that does not parse would fail every start, so it gives way to the packaged one.
bool LoadLocalAppConfig()
{
    bool found = false;
    // The flag stays false both when there is no downloaded file and when reading it throws. In
    // the second case the file is deleted first, so that the Load below falls through to the
    // packaged one.
    if (std::filesystem::exists(DownloadedConfigPath()) && !Log::Guard([&] { found = AppConfig::Load(); }))
        TryRemoveLocalAppConfig();
    return found || AppConfig::Load();
}

void ApplyDebugSwitch()
{
    Deref(App::Debug(), "debug manager").SetEnable(AppConfig::EnableDebug());
}

std::any CallEntryMethod(const std::string& method)
{
    const HotfixManager* scripts = App::Hotfix();
    // Without a script manager the call does nothing and yields an empty value. Leaving the game
    // accepts that; StartEntryMethod does not.
    return scripts ? scripts->Invoke(AppConfig::GameMainScriptName(), method) : std::any();
}

Task<> StartEntryMethod(const std::string& method)
{
    const std::any result = CallEntryMethod(method);
    // The pointer form of any_cast gives null for an empty value or another type, so an entry
    // method that returns no task fails in the Deref below, with the script and method named in
    // the message.
    const Task<>* task = std::any_cast<Task<>>(&result);
    return Deref(task, Format("task of {0}.{1}", AppConfig::GameMainScriptName(), method));
}

} // namespace

BootSequence::~BootSequence()
{
    CancelTasks();
    if (m_Loading) // its sources point here
    {
        m_Loading->SetGetter(Delegate<float()>());
        m_Loading->SetGetter(Delegate<std::string(float)>());
    }
}

Task<> BootSequence::Boot()
{
    if (m_Loading)
        m_Loading->SetTarget(0.01f, AppStep::PrepareInitialize);
    Deref(App::SDK(), "SDK manager").AFReport("loading_start");
    co_await EnterApp();
    // Also reached when the player declines the download, since RunSteps then returns normally. A
    // failure skips it, because EnterApp throws it on.
    Deref(App::SDK(), "SDK manager").AFReport("loading_end");
}

Task<> BootSequence::RestartGame()
{
    // The app managers, the updater and the configuration file are left alone, and m_Running stays
    // true, so managers are ticked throughout.
    ExitGame();
    const Task<> home = Deref(App::Scene(), "scene manager").HomeGameScene();
    co_await home;
    AppConfig::ResetAppLanguate();
    co_await EnterGame();
}

Task<> BootSequence::RestartApp()
{
    ExitApp();
    co_await EnterApp();
}

void BootSequence::ExitApp()
{
    // The game leaves first, because its exit calls go through the hotfix manager, which is among
    // the app managers stopped next.
    ExitGame();
    std::ranges::for_each(AppManagerTypes(), ManagerBase::StopManager);
    m_Running = false;
}

Task<> BootSequence::EnterApp()
{
    try
    {
        co_await RunSteps();
    }
    catch (...)
    {
        if (m_Loading)
            m_Loading->Error(std::current_exception());
        Log::Exception();
        throw;
    }
}

Task<> BootSequence::RunSteps()
{
    // Set before the first wait, so App::Update ticks the managers during the whole boot, even
    // before they are started. A failed boot leaves it true.
    m_Running = true;
    m_Loading->Show();
    co_await EndOfFrame();
    co_await LoadConfiguration();

    m_Loading->SetTarget(0.08f, AppStep::LoadingAssetPackage);
    co_await m_Updater.InitializeAsync();
    std::ranges::for_each(AppManagerTypes(), ManagerBase::StartManager);

    m_Loading->SetTarget(0.1f, AppStep::LoadingGameScene);
    const Task<> home = Deref(App::Scene(), "scene manager").HomeGameScene();
    co_await home;

    const bool accepted = co_await UpdateAssets();
    // Declining ends the boot without an exception: no script is initialised and no game manager
    // is started.
    if (!accepted)
    {
        Application::Quit();
        co_return;
    }

    HotfixManager& scripts = Deref(App::Hotfix(), "hot-update manager");
    m_Loading->SetTarget(0.9f, AppStep::LoadingGameScript);
    // Takes over from the updater's progress source, which UpdateAssets had set.
    m_Loading->SetGetter(Delegate<float()>(&scripts, &HotfixManager::Progress));
    co_await scripts.InitializeAsync();

    m_Loading->SetTarget(0.95f, AppStep::StaringGame);
    co_await NextFrame();
    co_await EnterGame();
    co_await m_Loading->Complete();
}

Task<> BootSequence::LoadConfiguration()
{
    m_Loading->SetTarget(0.01f, AppStep::LoadingLocalConfig);
    if (!LoadLocalAppConfig())
        Log::Warning("应用中没有内置AppConfig");
    ApplyDebugSwitch();
    Log::Info("Set Log Type :{0} => {1}", Log::Filter(), AppConfig::DebugLogType());
    // Replaces the Error filter that AppConfig::Initialize put in place.
    Log::SetFilter(AppConfig::DebugLogType());
    // With asset updates off, the remote configuration is not fetched either.
    if (!AppConfig::EnableUpdateAsset())
        co_return;

    m_Loading->SetTarget(0.04f, AppStep::LoadingRemoteConfig);
    co_await TryLoadAppConfig();
    ApplyDebugSwitch();
}

Task<> BootSequence::TryLoadAppConfig()
{
    const std::string path = DownloadedConfigPath();
    // Kept in memory, because a failed round deletes the file on disk.
    std::optional<Bytes> lastGood;
    if (std::filesystem::is_regular_file(path))
        lastGood = File::ReadAll(path);

    // Success returns at once. After a third failure the method still ends normally, and the boot
    // goes on with the settings loaded before.
    for (std::int32_t round = 0; round < k_ConfigRounds; ++round)
    {
        try
        {
            co_await m_Updater.DownloadAppConfig();
            // A download that does not parse throws here, and so costs a round just as a failed
            // transfer does.
            AppConfig::Load();
            co_return;
        }
        catch (...)
        {
            TryRemoveLocalAppConfig();
            Log::Exception();
            Log::Error("初始 AppConfig 失败，重试！");
        }
        // Done after the last round too, so the next start finds the earlier file again. If there
        // was none, none is left behind.
        if (lastGood)
            Log::Guard([&] { File::WriteAtomically(path, *lastGood); });
    }
}

Task<bool> BootSequence::UpdateAssets()
{
    m_Loading->SetTarget(0.3f, AppStep::CheckResVersion);
    m_Loading->SetGetter(Delegate<float()>(&m_Updater, &Updater::CheckUpdateProgress));
    if (!AppConfig::EnableUpdateAsset())
        co_return true;
    const bool outdated = co_await m_Updater.CheckUpdateAsync();
    if (!outdated)
        co_return true;

    if (AppConfig::EnableUpdateAssetTips())
    {
        const bool confirmed = co_await ConfirmDownload();
        if (!confirmed)
            co_return false;
    }

    m_Loading->SetTarget(0.85f, AppStep::LoadingAssets);
    m_Loading->SetGetter(Delegate<float()>(this, &BootSequence::DownloadProgress));
    m_Loading->SetGetter(Delegate<std::string(float)>(this, &BootSequence::GetDownloadSpeedStr));
    co_await m_Updater.DownloadAsync();
    co_return true;
}

Task<bool> BootSequence::ConfirmDownload()
{
    const std::map<AppStep, std::string>& tips = AppConfig::LoadingTips();
    const std::string kilobytes = Format("{0:f2}", m_Updater.TotalDownloadBytes() / k_Kilo);
    // Not a coroutine: the message box's task is handed on as it is. The at calls throw
    // std::out_of_range if a step has no text.
    return m_Loading->ShowMessageBox(
        tips.at(AppStep::NeedDownloadFiles),
        Format(tips.at(AppStep::DownloadFilesTips), m_Updater.TotalDownloadCount(), kilobytes));
}

float BootSequence::DownloadProgress() const
{
    const std::int64_t total = m_Updater.TotalDownloadBytes();
    // Guards the division while the total is zero. With 256 of 1024 bytes loaded the result is
    // 0.25.
    return total > 0 ? static_cast<float>(m_Updater.CurrentDownloadBytes()) / static_cast<float>(total) : 0;
}

std::string BootSequence::GetDownloadSpeedStr(float deltaTime)
{
    const std::int64_t bytes = m_Updater.GetLastDownloadBytes();
    // No new bytes give an empty text, not a speed of zero.
    if (bytes == 0)
        return {};
    // The speed is in KB/s and turns to MB/s from 1024 on: 3145728 bytes in 0.5 s are 3072 KB, so
    // 6144 KB/s, shown as 6.00 MB/s.
    const float speed = static_cast<float>(bytes) / k_Kilo / deltaTime;
    return speed < k_Kilo ? Format("    {0:f2} KB/s ", speed) : Format("    {0:f2} MB/s ", speed / k_Kilo);
}

Task<> BootSequence::EnterGame()
{
    const Task<> beforeEnter = StartEntryMethod("BeforeEnter");
    // The script's first method must finish before the game managers start, since it is there that
    // scripts can still configure them.
    co_await beforeEnter;
    std::ranges::for_each(GameManagerTypes(), ManagerBase::StartManager);
    const Task<> afterEnter = StartEntryMethod("AfterEnter");
    co_await afterEnter;
}

void BootSequence::ExitGame()
{
    // The result is discarded, even if it is a task, so the managers are stopped without waiting
    // for it.
    CallEntryMethod("BeforeExit");
    std::ranges::for_each(GameManagerTypes(), ManagerBase::StopManager);
    CallEntryMethod("AfterExit");
}

} // namespace TqGame::AOT
