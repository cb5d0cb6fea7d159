/*
 * Supplies scripted advertising, cloud and crash services, and starts the Java virtual machine
 * that holds the transcript of the SDK's calls. InstallServices puts the scripted backends in
 * place. Many of their methods write a line through Record into one list, shared by all services
 * and guarded by a lock, which TakeServiceCalls hands over and empties. Ad loads answer through
 * the main thread, and the cloud's dependency check through a job. The Java side has its own list,
 * so StartJava must run before Transcript or TakeJavaCalls is used.
 */
#include "sample/standin/StandIn.h"

#include "engine/core/Format.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/jobs/Jobs.h"

#include <mutex>

namespace StandIn
{
namespace
{

using namespace Engine;
using namespace Engine::Advertising;
using Text = const std::string&;

/// The services are called from any thread.
std::mutex s_ServiceCallsLock;
// Guarded by s_ServiceCallsLock, and never longer than k_MaxServiceCalls.
std::vector<std::string> s_ServiceCalls;

// Makes a line such as "Subscribe(news)", or "StartAds()" when there are no arguments.
void Record(Text method, std::initializer_list<FormatArg> arguments = {})
{
    std::string list;
    for (const FormatArg& argument : arguments)
        list += (list.empty() ? "" : ", ") + argument.ToText();
    // Taken once the text is ready, so that threads wait for each other only during the append.
    // When the list is full the new call is dropped and the earlier ones stay.
    const std::scoped_lock lock(s_ServiceCallsLock);
    if (s_ServiceCalls.size() < k_MaxServiceCalls)
        s_ServiceCalls.push_back(method + '(' + list + ')');
}

// Must be owned by a shared pointer, as CreateBanner sees to, because Load calls shared_from_this,
// which throws otherwise.
class ScriptedBanner final : public Banner, public std::enable_shared_from_this<ScriptedBanner>
{
public:
    explicit ScriptedBanner(std::string error) : m_Error(std::move(error)) {}

    void Destroy() override { Record("DestroyBanner"); }
    [[nodiscard]] std::string ResponseText() const override { return "banner"; }

    void Load(const Request& request) override
    {
        Record("LoadBanner", {request.Keywords.size()});
        MainThread::Post({shared_from_this(), &ScriptedBanner::Answer});
    }

private:
    // An empty error stands for success, here and in ScriptedAds::Load.
    void Answer() const { m_Error.empty() ? Loaded.Raise() : LoadFailed.Raise(m_Error); }

    std::string m_Error;
};

// Serves as both an interstitial and a rewarded ad, and can be shown once.
class ScriptedAd final : public FullScreenAd
{
public:
    void Destroy() override { Record("DestroyAd"); }
    [[nodiscard]] std::string ResponseText() const override { return "video"; }
    [[nodiscard]] bool CanShow() const override { return !m_Shown; }

    void Show(Action<> onReward) override
    {
        // Set before the events, so a handler that asks CanShow while the ad is open already gets
        // false. All the events are raised before Show returns, with the reward between the
        // payment and the closing.
        m_Shown = true;
        FullScreenOpened.Raise();
        ImpressionRecorded.Raise();
        Paid.Raise(1500, "USD");
        // The callback may be empty, in which case no reward is given.
        if (onReward)
            onReward();
        FullScreenClosed.Raise();
    }

private:
    bool m_Shown = false;
};

class ScriptedAds final : public Advertising::IBackend
{
public:
    explicit ScriptedAds(std::string error) : m_Error(std::move(error)) {}

    void RaiseEventsOnMainThread() override { Record("RaiseEventsOnMainThread"); }

    void Start(Action<const std::map<std::string, AdapterState>&> onStarted) override
    {
        Record("StartAds");
        MainThread::Post(
            [onStarted] { onStarted({{"house", AdapterState::Ready}, {"partner", AdapterState::NotReady}}); });
    }

    std::shared_ptr<Banner> CreateBanner(Text unitId) override
    {
        Record("CreateBanner", {unitId});
        return std::make_shared<ScriptedBanner>(m_Error);
    }

    void LoadInterstitial(Text unitId, const Request& request, LoadCallback onLoaded) override
    {
        Load("LoadInterstitial", unitId, request, onLoaded);
    }
    void LoadRewarded(Text unitId, const Request& request, LoadCallback onLoaded) override
    {
        Load("LoadRewarded", unitId, request, onLoaded);
    }

private:
    void Load(Text method, Text unitId, const Request& request, const LoadCallback& onLoaded) const
    {
        Record(method, {unitId, request.Keywords.size()});
        // The task has its own copies of the callback and the error, so it does not need this
        // backend to be alive when it runs. A failed load passes a null ad with the error, a good
        // one an ad with an empty error.
        MainThread::Post(
            [onLoaded, error = m_Error] { onLoaded(error.empty() ? std::make_shared<ScriptedAd>() : nullptr, error); });
    }

    std::string m_Error;
};

class ScriptedCloud final : public Cloud::IBackend
{
public:
    explicit ScriptedCloud(Cloud::DependencyStatus status) : m_Status(status) {}

    void CheckAndFixDependencies(Action<Cloud::DependencyStatus> continuation) override
    {
        // The answer comes from a job and not through MainThread::Post, so the continuation must
        // not count on the main thread. The status is copied for the job's use.
        Jobs::Run([continuation, status = m_Status] { continuation(status); }).Forget();
    }

    // The number means nothing; it only makes the pointer non-null.
    std::shared_ptr<void> DefaultApplication() override { return std::make_shared<int>(); }
    void SetAnalyticsCollectionEnabled(bool enabled) override { Record("SetCollection", {enabled}); }
    void SetUserProperty(Text name, Text value) override { Record("SetUserProperty", {name, value}); }
    void SetUserId(Text id) override { Record("SetUserId", {id}); }
    void SetVisitTimeout(std::chrono::minutes timeout) override { Record("SetVisitTimeout", {timeout.count()}); }
    void LogEvent(Text name, const Cloud::Parameters& parameters) override
    {
        Record("LogEvent", {name, parameters.size()});
    }
    void SetTokenRegistrationOnInit(bool enabled) override { Record("SetTokenRegistration", {enabled}); }
    void Subscribe(Text topic) override { Record("Subscribe", {topic}); }
    void Unsubscribe(Text topic) override { Record("Unsubscribe", {topic}); }
    void ReportUncaughtExceptionsAsFatal() override { Record("ReportUncaughtExceptionsAsFatal"); }

    // The link is taken by value, so the coroutine has its own copy for as long as it runs. Any
    // status but Available makes it throw.
    Task<std::string> GetShortLink(Cloud::LinkDescription link) override
    {
        if (m_Status != Cloud::DependencyStatus::Available)
            throw IOException("offline");
        co_return link.Domain + (link.UnguessablePath ? "/k3Xq9TzPa" : "/a");
    }

private:
    Cloud::DependencyStatus m_Status;
};

class ScriptedCrashes final : public ICrashReporter
{
    void Start(Text applicationId, Text key) override { Record("StartCrashReports", {applicationId, key}); }
};

} // namespace

void StartJava()
{
    // Resolves the running executable and looks for the jar beside it, so the working directory
    // does not matter.
    const auto jar = std::filesystem::read_symlink("/proc/self/exe").replace_filename("stand-in.jar");
    // The compiler threads start at once and stay, so that the process's count of threads holds still. No tool needs
    // to attach to the machine, whose listener for them would be one more thread, and one that races its own clean-up
    // at the exit.
    Java::LoadVm(
        {JVM_LIBRARY,
         {"-Djava.class.path=" + jar.string(), "-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
          "-XX:-UseDynamicNumberOfCompilerThreads", "-XX:-UsePerfData", "-XX:+DisableAttachMechanism"}});
    Transcript().Call("install");
}

void StopJava()
{
    Java::UnloadVm();
}

Java::Object Transcript()
{
    return Java::Object::FindClass("com.tqrz.androidsdk.Transcript");
}

std::vector<std::string> TakeJavaCalls()
{
    const auto lines = Transcript().Call<std::string>("take");
    // No text means no calls, so it gives an empty list. The pieces are views into `lines`, and
    // the return copies them into strings while it still exists.
    const std::vector<std::string_view> calls = lines.empty() ? std::vector<std::string_view>() : Split(lines, '\n');
    return {calls.begin(), calls.end()};
}

void InstallServices(const Script& script)
{
    // Drops what earlier services recorded, so the next take starts with the new ones.
    std::ignore = TakeServiceCalls();
    Services::Current() = {std::make_shared<ScriptedAds>(script.AdError),
                           std::make_shared<ScriptedCloud>(script.CloudStatus), std::make_shared<ScriptedCrashes>()};
}

std::vector<std::string> TakeServiceCalls()
{
    const std::scoped_lock lock(s_ServiceCallsLock);
    // Moves the list out and leaves an empty one under the same lock, so each recorded call lands
    // in exactly one take.
    return std::exchange(s_ServiceCalls, {});
}

} // namespace StandIn
