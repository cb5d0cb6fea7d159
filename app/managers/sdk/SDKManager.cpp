/*
 * Runs accounts, payments and reporting for the game. Login, Logout and Pay make a fresh answer
 * slot, start the request through FuncCall, and return a task that waits for the slot; SDKListener
 * later fills it through methods such as LoginSuccess. Roles, ads and web views go to the platform
 * adapter instead. Reports are spread over the adapter, the Logger, the SDK and the cloud backend.
 * OnCreate must have run before the adapter or the Logger is used.
 */
#include "app/managers/sdk/SDKManager.h"

#include "app/core/AppConfig.h"
#include "app/managers/sdk/AndroidSDKHelper.h"
#include "app/managers/sdk/Platforms.h"
#include "app/managers/sdk/SDKListener.h"
#include "app/managers/sdk/SDKSettings.h"
#include "engine/graphics/DeviceInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Template.h"
#include "engine/services/Services.h"
#include "engine/tasks/Wait.h"

#include <nlohmann/json.hpp>

namespace TqGame::AOT::SDK
{
namespace
{

using namespace Engine;
using AndroidSDKHelper::FuncCall;

constexpr std::int32_t k_DeviceInfoRecord = 0;
constexpr std::chrono::minutes k_VisitTimeout{30};

const ComponentRegistration<SDKSettings> k_SDKSettings;

template <typename T>
void Renew(std::shared_ptr<std::optional<T>>& slot)
{
    // A new slot is made instead of emptying the old one. A task from an earlier request holds its
    // own pointer to the old slot, and emptying that could take away an answer it has not yet
    // read.
    slot = std::make_shared<std::optional<T>>();
}

/// False when no request of that kind was ever made.
template <typename T>
bool Answer(const std::shared_ptr<std::optional<T>>& slot, T answer)
{
    // A slot is kept after its request has ended, so a repeated answer overwrites the value and
    // returns true again.
    if (slot)
        *slot = std::move(answer);
    return slot != nullptr;
}

} // namespace

SDKSettings::Values SDKSettings::Current()
{
    const std::vector<Handle<SDKSettings>> found = FindObjects<SDKSettings>();
    // Without a settings object in the scene the defaults are used; with several, the first one
    // found counts.
    return found.empty() ? Values() : found.front()->Settings;
}

void SDKSettings::Read(const Field& field)
{
    // The quoted names are the keys in the stored data, and differ from the member names. Renaming
    // one cuts the member off from its stored value.
    field.Read("attributionKey", Settings.AF_DEV_KEY);
    field.Read("signInClientId", Settings.SERVER_CLIENT_ID);
    field.Read("crashReportId", Settings.CrashReportId);
    field.Read("crashReportKey", Settings.CrashReportKey);
    field.Read("geolocationHost", Settings.GeolocationHost);
}

void SetUpAnalytics(Cloud::IBackend& cloud, const std::string& userId)
{
    Log::Info("Enabling data collection.");
    cloud.SetAnalyticsCollectionEnabled(true);
    Log::Info("Set user properties.");
    cloud.SetUserProperty("sign_up_method", "Google");
    cloud.SetUserId(userId);
    cloud.SetVisitTimeout(k_VisitTimeout);
}

void WhenCloudIsAvailable(Action<Cloud::IBackend&> onAvailable)
{
    const std::shared_ptr<Cloud::IBackend> cloud = Services::Current().Cloud;
    if (!cloud)
        return;
    // The callback holds the shared pointer, so the backend is still alive when the check reports
    // its result.
    cloud->CheckAndFixDependencies([cloud, onAvailable = std::move(onAvailable)](Cloud::DependencyStatus status) {
        if (status == Cloud::DependencyStatus::Available)
            onAvailable(*cloud);
        else
            Log::Error("Could not resolve all cloud dependencies: {0}", status);
    });
}

void SDKManager::InitChannel()
{
    // An existing listener means that the channel is already set up, so a second call does
    // nothing.
    if (!FindObjects<SDKListener>().empty())
        return;
    // The listener exists before the SDK is started, so that the first callbacks have a receiver.
    // It is kept across scenes because an answer may arrive after a scene change.
    const Handle<SceneObject> listener = SceneObject::Create("AndroidSDKListener");
    listener->AddComponent<SDKListener>();
    listener->KeepAcrossScenes();

    const SDKSettings::Values settings = SDKSettings::Current();
    // Hands the activity to the SDK, and so comes before initSdk.
    AndroidSDKHelper::InitSdk();
    FuncCall("initSdk", ToJson({{"ISDEBUG", k_Debug},
                                {"PACKAGE_NAME", PACKAGE_NAME},
                                {"AF_DEV_KEY", settings.AF_DEV_KEY},
                                {"SERVER_CLIENT_ID", settings.SERVER_CLIENT_ID}}));
    if (const std::shared_ptr<ICrashReporter> crashes = Services::Current().Crashes)
        crashes->Start(settings.CrashReportId, settings.CrashReportKey);
}

void SDKManager::UpdateLogUrl()
{
    // Does nothing before OnCreate has made the Logger; OnCreate calls this itself once it has.
    if (m_Logger)
        m_Logger->SetUrl(AppConfig::LogUrl(), AppConfig::LogSign());
}

template <typename T>
Task<T> SDKManager::WaitFor(AnswerSlot<T> slot)
{
    // The slot is held by value, so this task keeps watching its own slot even after a newer
    // request has replaced the member.
    const Task<> answered = WaitUntil([slot] { return slot->has_value(); });
    co_await answered;
    co_return **slot;
}

Task<LoginResultData> SDKManager::Login(std::int32_t index)
{
    // The slot must be renewed before the request starts, because SdkLogin may answer at once. For
    // index 2, the guest, it fills the slot before WaitFor is reached, and the task finds its
    // value there. Renewing afterwards would lose that answer.
    Renew(m_LoginCallback);
    SdkLogin(index);
    return WaitFor(m_LoginCallback);
}

Task<Status> SDKManager::Logout(std::int32_t index)
{
    Renew(m_LogoutCallback);
    SdkLogout(index);
    return WaitFor(m_LogoutCallback);
}

Task<PayResultData> SDKManager::Pay(const Payment& payment)
{
    Renew(m_PayCallback);
    SdkPay(payment);
    return WaitFor(m_PayCallback);
}

void SDKManager::Report(std::int32_t eventId, const std::string& eventName, const Record& content, std::int32_t type)
{
    Adapter().Report(eventId, eventName, &content);
    // Log adds the device's fields to the record it is given, so it gets a copy. The activity has
    // received the plain content, while SdkReport sends the completed one and must therefore come
    // after the upload.
    Record completed = content;
    Uploader().Log(eventName, &completed, type);
    SdkReport(eventName, ToJson(completed));
}

void SDKManager::Report(const Record& content, std::int32_t type)
{
    // There is no event name here, so the type stands in for both id and name: type 7 is reported
    // as 7 and "7".
    Adapter().Report(type, std::to_string(type), &content);
    Record completed = content;
    Uploader().Log("", &completed, type);
}

void SDKManager::PostDeviceInfo(std::int32_t qualityLevel)
{
    const DeviceInfo graphics = DeviceInfo::Query();
    // Both ASTC entries come from the same flag, and the account is the device id, not the id of a
    // player who has logged in.
    Record record = {
        {"systemMemorySize", Platform::SystemMemoryMegabytes()},
        {"graphicsDeviceName", graphics.Name},
        {"qualityLv", qualityLevel},
        {"screenWidth", Screen::Width()},
        {"screenHeight", Screen::Height()},
        {"graphicsMemorySize", graphics.MemoryMegabytes},
        {"graphicsShaderLevel", graphics.ShaderLevel},
        {"graphicsDeviceVersion", graphics.Version},
        {"graphicsDeviceType", graphics.Interface},
        {"supportASTC_RGBA_6x6", graphics.SupportsAstc},
        {"supportASTC_RGBA_4x4", graphics.SupportsAstc},
        {"networkType", static_cast<std::int32_t>(Platform::NetworkReachability())},
        {"account", Guid()},
    };
    Uploader().Log("player_device_info_log", &record, k_DeviceInfoRecord);
}

void SDKManager::Step(AppStep step)
{
    Uploader().OnLoading(FormatArg(step).ToText());
    Adapter().LoadRemoteConfig();
}

void SDKManager::LoginSuccess(std::int32_t platform, const std::string& token, const std::string& extra)
{
    // A success that no login asked for stops here, so it is not reported as a registration or a
    // login.
    if (!Answer(m_LoginCallback, {Status::Success, platform, token, extra}))
        return;
    FuncCall("facebookLogAppEvent2", "fb_mobile_complete_registration");
    SdkReport("game_login", "token");
}

void SDKManager::LoginFail(const std::string& message)
{
    // Platform keeps its default 0, which is also k_GuestAccount, so a caller must check Status
    // before reading it.
    Answer(m_LoginCallback, {.Status = Status::Fail, .Message = message});
}

void SDKManager::PaySuccess()
{
    Answer(m_PayCallback, {Status::Success});
}

void SDKManager::PayFail(const std::string& message)
{
    Answer(m_PayCallback, {Status::Fail, message});
}

void SDKManager::LogoutSuccess()
{
    Answer(m_LogoutCallback, Status::Success);
}

void SDKManager::LogoutFail()
{
    Answer(m_LogoutCallback, Status::Fail);
}

void SDKManager::OnCreate()
{
    m_Platform = std::make_unique<PlatformAndroid>();
    // The order must match k_GoogleChannel, k_FacebookChannel and k_GuestChannel, which are
    // indices into this list.
    m_LoginChannels = {"google", "facebook", "visitor"};
    // The Logger has to exist before the next three calls: UpdateLogUrl would skip a missing one,
    // and SdkInit reads the device id from it.
    m_Logger = std::make_unique<Logger>();
    UpdateLogUrl();
    SdkInit();
    SdkReport("game_initialization", TypeName<PlatformAndroid>());
}

void SDKManager::OnDispose()
{
    if (m_Logger)
        m_Logger->Dispose();
}

void SDKManager::SdkInit()
{
    // The callback runs on a worker thread and may outlive the manager. It therefore captures the
    // shared flag and a copy of the id, and not the manager itself.
    WhenCloudIsAvailable([enabled = m_EnableAnalytics, deviceId = Guid()](Cloud::IBackend& cloud) {
        *enabled = true;
        SetUpAnalytics(cloud, deviceId);
        cloud.LogEvent("game_launch");
    });
}

void SDKManager::SdkReport(const std::string& eventName, const std::string& content)
{
    FuncCall("facebookLogAppEvent2", eventName);
    // Until the dependency check has passed, events skip the cloud and are not kept for later.
    if (const std::shared_ptr<Cloud::IBackend> cloud = Services::Current().Cloud; cloud && EnableAnalytics())
        cloud->LogEvent(eventName);
    // Only this call carries the content. For "game_login" with the content "token" the text is
    // "game_login:token|".
    FuncCall("reportEvent", eventName, eventName + ":" + content + "|");
}

void SDKManager::SdkLogin(std::int32_t index)
{
    if (index == k_GuestChannel)
    {
        Log::Info("游客登录");
        // A guest needs no SDK: the device id serves as the token, and the login is answered
        // before this method returns.
        LoginSuccess(k_GuestAccount, Guid(), "");
    }
    else if (index == k_FacebookChannel || index == k_GoogleChannel)
    {
        FuncCall(index == k_GoogleChannel ? "googleLogin" : "facebookLogin");
    }
    else
    {
        // An unknown index is answered too, as otherwise the task would never end.
        Answer(m_LoginCallback, {Status::Unimplemented});
    }
    // Reached for every index, whatever becomes of the login. The range check is needed because an
    // unknown index also gets here; it is logged with an empty channel.
    LogActive("Google", index >= 0 && index < std::ssize(m_LoginChannels) ? m_LoginChannels[index] : "");
    SdkReport("game_register", PACKAGE_NAME);
}

void SDKManager::SdkLogout(std::int32_t index)
{
    if (index == k_FacebookChannel || index == k_GoogleChannel)
        FuncCall(index == k_GoogleChannel ? "googleLoginOut" : "facebookLoginOut");
    else
        Answer(m_LogoutCallback, Status::Unimplemented);
}

/// The three literal words stand where the SDK takes two obfuscated ids and a product type. What goes there, and
/// whether the first argument is the order or the product, has to be agreed with the SDK.
void SDKManager::SdkPay(const Payment& payment)
{
    FuncCall("googlePay", payment.Order, "ObfuscatedProfileId", "ObfuscatedAccountId", "ProductType");
}

} // namespace TqGame::AOT::SDK
