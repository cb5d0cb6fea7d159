#pragma once

#include "engine/core/Signal.h"
#include "engine/tasks/Task.h"

#include <chrono>
#include <map>
#include <variant>

/// What the framework needs of a cloud service: analytics, push messages, crash reports and links. A game supplies the
/// backend.
namespace Engine::Cloud
{

enum class DependencyStatus
{
    Available,
    Disabled,
    UpdateRequired,
    Unavailable
};

using Parameters = std::vector<std::pair<std::string, std::variant<std::int64_t, double, std::string>>>;

struct PushMessage
{
    std::string From;
    std::map<std::string, std::string> Data;
};

struct LinkDescription
{
    std::string Link;
    std::string Domain;
    std::string IosPackage;
    std::string AndroidPackage;
    bool UnguessablePath = false;
};

/// The dependency check's continuation may use it from a worker thread; its signals are raised on the main one.
class IBackend
{
public:
    virtual ~IBackend() = default;

    /// Calls `continuation` on a worker thread.
    virtual void CheckAndFixDependencies(Action<DependencyStatus> continuation) = 0;

    /// The service's application object, which stays usable while it is held.
    virtual std::shared_ptr<void> DefaultApplication() = 0;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;

    /// How long a player is away before the return counts as a new visit.
    virtual void SetVisitTimeout(std::chrono::minutes timeout) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters = {}) = 0;

    virtual void SetTokenRegistrationOnInit(bool enabled) = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;

    virtual void ReportUncaughtExceptionsAsFatal() = 0;

    virtual Task<std::string> GetShortLink(LinkDescription link) = 0;

    Signal<const std::string&> TokenReceived;
    Signal<const PushMessage&> MessageReceived;
    Signal<const std::string&> LinkReceived;
};

} // namespace Engine::Cloud
