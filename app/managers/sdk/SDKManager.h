#pragma once

#include "app/core/AppStep.h"
#include "app/core/ManagerBase.h"
#include "app/managers/sdk/Logger.h"

namespace Engine::Cloud
{
class IBackend;
}

namespace TqGame::AOT::SDK
{

/// The one entry to accounts, payment, ads, reports and analytics. No failure of the platform's SDK reaches a caller,
/// and nothing times out. Start a login, logout or payment only after the last of its kind has ended: a new one takes
/// over the answer, and the earlier task then never ends.
class SDKManager final : public ManagerBase, public IUpdatableManager
{
public:
    static constexpr bool k_Debug = false;
    static constexpr const char* PACKAGE_NAME = "com.velmoragames.Brennar";
    static constexpr std::int32_t GameID = Logger::GameID;

    /// Indices into LoginChannels.
    static constexpr std::int32_t k_GoogleChannel = 0;
    static constexpr std::int32_t k_FacebookChannel = 1;
    static constexpr std::int32_t k_GuestChannel = 2;

    /// Values of LoginResultData::Platform.
    static constexpr std::int32_t k_GuestAccount = 0;
    static constexpr std::int32_t k_GoogleAccount = 1;
    static constexpr std::int32_t k_FacebookAccount = 2;

    /// Makes the listener and starts the platform's SDK. Once a run, after the first scene has loaded.
    static void InitChannel();

    [[nodiscard]] const std::vector<std::string>& LoginChannels() const { return m_LoginChannels; }
    [[nodiscard]] std::string Country() const { return Uploader().Region(); }
    [[nodiscard]] std::string Guid() const { return Uploader().DeviceUniqueIdentifier(); }
    [[nodiscard]] std::string Url() const { return Uploader().Url(); }

    /// Takes the event log's URL and sign key from the configuration.
    void UpdateLogUrl();

    Engine::Task<LoginResultData> Login(std::int32_t index);
    Engine::Task<Status> Logout(std::int32_t index);
    Engine::Task<PayResultData> Pay(const Payment& payment);

    void EnterGame(const Role& role) { Adapter().EnterGame(role); }
    void CreateRole(const Role& role, const std::string& roleLevelTime) { Adapter().CreateRole(role, roleLevelTime); }
    void Upgrade(const Role& role, const std::string& roleLevelTime) { Adapter().Upgrade(role, roleLevelTime); }

    /// To the activity, the event log, the SDK and the analytics service.
    void Report(std::int32_t eventId, const std::string& eventName, const Record& content, std::int32_t type);

    /// To the activity and the event log only.
    void Report(const Record& content, std::int32_t type);

    /// To the SDK and the analytics service, with the device id as its content.
    void AFReport(const std::string& eventName) { SdkReport(eventName, Guid()); }

    void PostDeviceInfo(std::int32_t qualityLevel);
    void Step(AppStep step);
    void LogActive(const std::string& platform, const std::string& channel) { Uploader().OnActive(platform, channel); }

    void ShowWebView(const std::string& url) { Adapter().ShowWebView(url); }
    bool ShowUserCenter() { return Adapter().ShowUserCenter(); }
    bool Quit() { return Adapter().Quit(); }
    bool ShowInterstitialAd() { return Adapter().ShowInterstitialAd(); }
    void ShowBannerAd() { Adapter().ShowBannerAd(); }
    void CloseBannerAd() { Adapter().CloseBannerAd(); }
    void ShowRewardedVideoAd(RewardedVideoCallback callback) { Adapter().ShowRewardedVideoAd(std::move(callback)); }
    [[nodiscard]] bool CheckRewardedVideoAdCanShow() const { return true; }

    /// Whether the analytics service has passed its dependency check.
    [[nodiscard]] bool EnableAnalytics() const { return *m_EnableAnalytics; }

    // The SDK's answers, for the listener.
    void LoginSuccess(std::int32_t platform, const std::string& token, const std::string& extra);
    void LoginFail(const std::string& message);
    void PaySuccess();
    void PayFail(const std::string& message);
    void LogoutSuccess();
    void LogoutFail();
    void RewardedVideoSuccess(const std::string& reward) { Adapter().RewardedVideoSuccess(reward); }
    void RewardedVideoFail(const std::string& message) { Adapter().RewardedVideoFail(message); }

private:
    /// Where the answer to the latest request of a kind goes. It stays after that request has ended.
    template <typename T>
    using AnswerSlot = std::shared_ptr<std::optional<T>>;

    void OnCreate() override;
    void OnDispose() override;
    void Update() override { Uploader().Update(); }

    [[nodiscard]] PlatformBase& Adapter() const { return Engine::Deref(m_Platform, "SDK adapter"); }
    [[nodiscard]] Logger& Uploader() const { return Engine::Deref(m_Logger, "event log"); }

    template <typename T>
    Engine::Task<T> WaitFor(AnswerSlot<T> slot);

    void SdkInit();
    void SdkReport(const std::string& eventName, const std::string& content);
    void SdkLogin(std::int32_t index);
    void SdkLogout(std::int32_t index);
    static void SdkPay(const Payment& payment);

    AnswerSlot<LoginResultData> m_LoginCallback;
    AnswerSlot<PayResultData> m_PayCallback;
    AnswerSlot<Status> m_LogoutCallback;
    std::shared_ptr<std::atomic<bool>> m_EnableAnalytics = std::make_shared<std::atomic<bool>>(); ///< Set by a worker.
    std::vector<std::string> m_LoginChannels;
    std::unique_ptr<PlatformBase> m_Platform;
    std::unique_ptr<Logger> m_Logger;
};

/// The analytics set-up that both SDK layers make once the dependency check has passed.
void SetUpAnalytics(Engine::Cloud::IBackend& cloud, const std::string& userId);

/// Starts the cloud's dependency check. On a worker thread it then logs an error, or calls `onAvailable`. Without a
/// cloud backend it does nothing.
void WhenCloudIsAvailable(Engine::Action<Engine::Cloud::IBackend&> onAvailable);

} // namespace TqGame::AOT::SDK
