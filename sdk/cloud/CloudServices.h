#pragma once

#include "engine/services/Cloud.h"
#include "sdk/singleton/Singleton.h"

#include <mutex>

// Thin components over the cloud backend.

class CloudServicesManager final : public TqGameSDK::ComponentSingleton<CloudServicesManager>
{
public:
    /// Starts the dependency check, which ends on a worker thread.
    void InitCloudServices();

    /// Whether that check has passed.
    [[nodiscard]] bool isAccordWith() const { return m_Check->Passed; }

    /// The service's application object; null until then.
    [[nodiscard]] std::shared_ptr<void> app() const { return isAccordWith() ? m_Check->Application : nullptr; }

private:
    struct Check
    {
        std::once_flag Once;
        std::shared_ptr<void> Application;
        std::atomic<bool> Passed = false;
    };

    std::shared_ptr<Check> m_Check = std::make_shared<Check>(); ///< Shared with the worker.
};

class CloudAnalyticsEvent final : public TqGameSDK::ComponentSingleton<CloudAnalyticsEvent>
{
public:
    /// Does nothing before the dependency check has passed.
    void Init() override;
    void AddAnalyticsEvent(const std::string& eventName, const std::string& parameterName, double value);

    /// Logs a few sample events.
    void TestAnalyticsEvent();
};

class CloudMessaging final : public TqGameSDK::ComponentSingleton<CloudMessaging>
{
public:
    /// Does nothing before the dependency check has passed.
    void Init() override;
    void TokenRegistrationOnInitEnabled();
    void Subscribe(const std::string& topic);
    void Unsubscribe(const std::string& topic);
};

/// Has uncaught exceptions reported as fatal, from its creation on.
class CrashReportInit final : public TqGameSDK::ComponentSingleton<CrashReportInit>
{
public:
    void Init() override;
};

class DynamicLinksManager final : public TqGameSDK::ComponentSingleton<DynamicLinksManager>
{
public:
    /// Logs the links that arrive.
    void Init() override;

    /// Samples of building a link: the first only describes one, the second asks for its short form and logs that.
    Engine::Cloud::LinkDescription CreateLink() const { return Sample; }
    void CreateLink2();

    Engine::Cloud::LinkDescription Sample{"https://example.invalid/", "https://links.example.invalid",
                                          "com.example.ios", "com.example.android"};

private:
    Engine::Task<> LogShortLink(Engine::Cloud::LinkDescription link);
};
