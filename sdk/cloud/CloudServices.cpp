#include "sdk/cloud/CloudServices.h"

#include "app/managers/sdk/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/services/Services.h"

namespace
{

using namespace Engine;
using TqGame::AOT::SDK::WhenCloudIsAvailable;

const ComponentRegistration<CloudServicesManager> k_CloudServicesManager;
const ComponentRegistration<CloudAnalyticsEvent> k_CloudAnalyticsEvent;
const ComponentRegistration<CloudMessaging> k_CloudMessaging;
const ComponentRegistration<CrashReportInit> k_CrashReportInit;
const ComponentRegistration<DynamicLinksManager> k_DynamicLinksManager;

Cloud::IBackend& Backend()
{
    return Deref(Services::Current().Cloud, "cloud backend");
}

/// Init runs when a component wakes and again when a script calls it; the listener is there once all the same.
template <typename Argument>
void Listen(Signal<Argument>& signal, void (*listener)(Argument))
{
    signal.Remove(listener);
    signal.Add(listener);
}

void OnTokenReceived(const std::string& /*token*/)
{
    Log::Info("注册监听2");
}

void OnMessageReceived(const Cloud::PushMessage& message)
{
    Log::Info("Received a new message from: " + message.From);
    if (!message.From.empty())
        Log::Info("from: " + message.From);
    if (!message.Data.empty())
        Log::Info("data:");
}

void OnDynamicLink(const std::string& link)
{
    Log::Info("Received dynamic link {0}", link);
}

} // namespace

void CloudServicesManager::InitCloudServices()
{
    WhenCloudIsAvailable([check = m_Check](Cloud::IBackend& cloud) {
        std::call_once(check->Once, [&] { check->Application = cloud.DefaultApplication(); });
        check->Passed = true;
    });
}

void CloudAnalyticsEvent::Init()
{
    if (CloudServicesManager::Instance()->isAccordWith())
        TqGame::AOT::SDK::SetUpAnalytics(Backend(), "sample_user");
}

void CloudAnalyticsEvent::AddAnalyticsEvent(const std::string& eventName, const std::string& parameterName,
                                            double value)
{
    Backend().LogEvent(eventName, {{parameterName, value}});
}

void CloudAnalyticsEvent::TestAnalyticsEvent()
{
    Backend().LogEvent("login");
    AddAnalyticsEvent("progress", "percent", 0.4);
    Backend().LogEvent("post_score", {{"score", 42}});
    Backend().LogEvent("join_group", {{"group_id", "sample_group"}});
    Backend().LogEvent("level_up", {{"level", 5}, {"character", "sample_character"}, {"hit_accuracy", 3.14}});
}

void CloudMessaging::Init()
{
    if (!CloudServicesManager::Instance()->isAccordWith())
        return;
    Log::Info("注册监听");
    Listen(Backend().TokenReceived, OnTokenReceived);
    Listen(Backend().MessageReceived, OnMessageReceived);
}

void CloudMessaging::TokenRegistrationOnInitEnabled()
{
    Backend().SetTokenRegistrationOnInit(true);
}

void CloudMessaging::Subscribe(const std::string& topic)
{
    Backend().Subscribe(topic);
}

void CloudMessaging::Unsubscribe(const std::string& topic)
{
    Backend().Unsubscribe(topic);
}

void CrashReportInit::Init()
{
    WhenCloudIsAvailable([](Cloud::IBackend& cloud) {
        const std::shared_ptr<void> application = cloud.DefaultApplication();
        cloud.ReportUncaughtExceptionsAsFatal();
    });
}

void DynamicLinksManager::Init()
{
    Listen(Backend().LinkReceived, OnDynamicLink);
}

void DynamicLinksManager::CreateLink2()
{
    Cloud::LinkDescription link = CreateLink();
    link.UnguessablePath = true;
    LogShortLink(std::move(link)).Forget();
}

Task<> DynamicLinksManager::LogShortLink(Cloud::LinkDescription link)
{
    try
    {
        const std::string shortLink = co_await Backend().GetShortLink(link);
        Log::Info("Generated short link {0}", shortLink);
    }
    catch (const OperationCanceledException&)
    {
        Log::Error("GetShortLinkAsync was canceled.");
    }
    catch (const std::exception& failure)
    {
        Log::Error(std::string("GetShortLinkAsync encountered an error: ") + failure.what());
    }
}
