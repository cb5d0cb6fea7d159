#include "app/managers/sdk/Platforms.h"
#include "app/managers/sdk/SDKManager.h"
#include "app/managers/sdk/SDKSettings.h"
#include "engine/core/ScopeExit.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/SceneObject.h"
#include "sample/standin/StandIn.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/PipeHandlerWatch.h"
#include "tests/support/WebServer.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::SDK;
using StandIn::TakeJavaCalls;

struct SDKManagerTest : AppTest
{
    void SetUp() override
    {
        // Java, the services and the settings have to exist before the manager starts, because
        // starting already makes calls to them.
        StandIn::StartJava();
        StandIn::InstallServices();
        // Confidential values carry the marker SECRET, which TearDown looks for in the log.
        SceneObject::Create("settings")->AddComponent<SDKSettings>()->Settings = {"SECRET-af", "client", "id",
                                                                                  "SECRET-crash"};
        Sdk = &Start<SDKManager>();
        SDKManager::InitChannel();
        // Start-up work runs on the job pool as well, so the calls are collected only once it is
        // idle; otherwise some could turn up in the test's own list.
        Jobs::WaitForPool();
        StartCalls = TakeJavaCalls();
    }

    void TearDown() override
    {
        // Holds for every test of this fixture, so a new log line that prints a token, a key or a
        // raw message breaks the test that reaches it.
        EXPECT_THAT(Logged(), Each(Not(HasSubstr("SECRET"))));
        // The services are global, so they are cleared for whichever test comes next.
        Services::Current() = {};
    }

    /// Without the call that goes to the social network with every report.
    static Lines TakeCalls()
    {
        Lines calls = TakeJavaCalls();
        // Only names that begin with game_ are removed. The call in k_Completed has the same
        // method but another event name, so it stays in the list.
        std::erase_if(calls, [](const std::string& call) { return call.starts_with("facebookLogAppEvent2(game_"); });
        return calls;
    }

    SDKManager* Sdk = nullptr;
    Lines StartCalls;
};

const std::string k_Registered = "reportEvent(game_register, game_register:com.velmoragames.Brennar|)";
const std::string k_Completed = "facebookLogAppEvent2(fb_mobile_complete_registration)";
const std::string k_LoggedIn = "reportEvent(game_login, game_login:token|)";

TEST_F(SDKManagerTest, StartsTheSdkAndTheServices)
{
    // SetUp has already initialised the channel, so a second call must reach Java with nothing.
    SDKManager::InitChannel();
    EXPECT_THAT(TakeJavaCalls(), IsEmpty());
    EXPECT_THAT(
        StartCalls,
        ElementsAre(
            "facebookLogAppEvent2(game_initialization)",
            "reportEvent(game_initialization, game_initialization:TqGame.AOT.SDK.PlatformAndroid|)",
            "initContext(activity, view)",
            R"(initSdk({"ISDEBUG":false,"PACKAGE_NAME":"com.velmoragames.Brennar","AF_DEV_KEY":"SECRET-af","SERVER_CLIENT_ID":"client"}))"));
    // One report goes to Java twice, as a social network event and as an SDK event with the Guid,
    // and once more to the services.
    Sdk->AFReport("loading_end");
    EXPECT_THAT(TakeJavaCalls(), ElementsAre("facebookLogAppEvent2(loading_end)",
                                             "reportEvent(loading_end, loading_end:" + Sdk->Guid() + "|)"));
    // Only the presence of these calls is required; their order and any further service calls are
    // left open.
    EXPECT_THAT(StandIn::TakeServiceCalls(),
                IsSupersetOf(Lines{"SetUserId(" + Sdk->Guid() + ")", "LogEvent(game_launch, 0)",
                                   "StartCrashReports(id, SECRET-crash)", "LogEvent(loading_end, 0)"}));
}

TEST_F(SDKManagerTest, APlayersVisitGivesTheExpectedCalls)
{
    // A guest login needs no answer from Java, so its result can be read without awaiting, and its
    // token is the Guid.
    const LoginResultData guest = Sdk->Login(2).Result();
    EXPECT_TRUE(guest.Status == Status::Success && guest.Platform == 0 && guest.Token == Sdk->Guid());
    EXPECT_THAT(TakeCalls(), ElementsAre(k_Completed, k_LoggedIn, k_Registered));

    const LoginResultData account = Await(Sdk->Login(0));
    EXPECT_TRUE(account.Status == Status::Success && account.Platform == 1 && account.Token == "SECRET-google");
    EXPECT_THAT(Logged(), Contains("登录返回输出 ID:42name:将军😀photo:none"));
    // Here the registration is reported first, while for the guest it comes last. The order is
    // part of what is checked.
    EXPECT_THAT(TakeCalls(), ElementsAre("googleLogin()", k_Registered, k_Completed, k_LoggedIn));

    // A late answer finds the last login's target still there, and repeats its reports.
    StandIn::Transcript().Call("answer", "LoginSuccess", R"({"platform":2,"token":"SECRET-late"})");
    Lines late;
    // The answer is delivered on a later step and taking the calls empties the list, so each
    // turn's calls are moved into late. No registration follows, as the account has already been
    // reported.
    StepUntil([&] { return std::ranges::move(TakeCalls(), std::back_inserter(late)), !late.empty(); });
    EXPECT_THAT(late, ElementsAre(k_Completed, k_LoggedIn));

    Sdk->CreateRole({"1", "将军😀", "3", "4", "5", "6", "7"}, "8");
    // With no event name given, the number 9 also stands in its place in the Java call, and b
    // stays ahead of a because records keep their insertion order.
    Sdk->Report({{"b", 1}, {"a", 2}}, 9);
    EXPECT_EQ(Await(Sdk->Pay({.Order = "order"})).Status, Status::Success);
    Lines rewards;
    Sdk->ShowRewardedVideoAd([&](bool, const std::string& first) {
        rewards.push_back(first);
        // The second video is asked for inside the callback of the first, so the manager must be
        // ready for a new request by the time it calls back. Waiting for two rewards also keeps
        // the captured locals alive until both callbacks have run.
        Sdk->ShowRewardedVideoAd([&](bool, const std::string& second) { rewards.push_back(second); });
    });
    StepUntil([&] { return rewards.size() == 2; });
    EXPECT_EQ(Await(Sdk->Logout(0)), Status::Success);
    EXPECT_THAT(TakeCalls(), ElementsAre("createRole(1, 将军😀, 3, 4, 5, 6, 7, 8)", R"(log(9, 9, {"b":1,"a":2}))",
                                         "googlePay(order, ObfuscatedProfileId, ObfuscatedAccountId, ProductType)",
                                         "showRewardedVideoAd()", "showRewardedVideoAd()", "googleLoginOut()"));

    // Channels that the platform does not offer are answered at once, so no step is needed before
    // reading the result.
    EXPECT_EQ(Sdk->Login(5).Result().Status, Status::Unimplemented);
    EXPECT_EQ(Sdk->Logout(2).Result(), Status::Unimplemented);
}

/// The keys of the record that a request to the event log carries, and its type.
std::string KeysOf(const WebRequest& request)
{
    const std::vector<std::string_view> parts = Split(request.Body, '&');
    // Cuts the 8 characters of "content=" and keeps the Base64 text. The third part of the body,
    // such as type=6, is returned behind the keys.
    const std::string_view content = parts.at(0).substr(std::strlen("content="));
    // The spare zero byte ends the decoded text for the parser, which gets only a pointer and no
    // length.
    std::vector<unsigned char> json(content.size() + 1);
    EVP_DecodeBlock(json.data(), reinterpret_cast<const unsigned char*>(content.data()),
                    static_cast<int>(content.size()));
    const Record record = Record::parse(reinterpret_cast<const char*>(json.data()));
    std::string keys;
    for (const auto& member : record.items())
        keys += member.key() + ' ';
    return keys + std::string(parts.at(2));
}

// Adds a web server that answers the event log's path. It is set up in the constructor, which the
// test framework runs before SetUp starts the manager.
struct SDKManagerLogTest : SDKManagerTest
{
    SDKManagerLogTest() { Web.Answer("/log", WebReply()); }

    WebServer Web;
};

TEST_F(SDKManagerLogTest, DeviceInfoAndReportsReachTheEventLogWithTheirKeysInOrder)
{
    // The login URL is the same as that of the only server listed, and the log URL is expected to
    // come from that server's entry.
    Configure(
        R"("loginURL": "http://a/login", "serverConfig": {"allServers": [{"name": "A", "loginUrl": "http://a/login",
              "logUrl": ")" +
        Web.Url("/log") + R"(", "logSign": "SECRET-sign"}]})");
    ASSERT_EQ(Sdk->Url(), Web.Url("/log"));
    // Drops what was called up to here, so the three calls counted below belong to the two reports
    // alone.
    std::ignore = TakeJavaCalls();

    Sdk->PostDeviceInfo(3);
    // The two numbers go different ways: 5 is the first argument of the Java log call, and 6
    // becomes type=6 in the upload.
    Sdk->Report(5, "战斗", {{"b", 1}}, 6);
    const Lines calls = TakeJavaCalls();
    ASSERT_THAT(calls, SizeIs(3));
    // Java's log method gets the data as the caller passed it, before the event log adds its own
    // keys.
    EXPECT_EQ(calls[0], R"(log(5, 战斗, {"b":1}))");
    // The SDK gets the record as the event log has completed it.
    EXPECT_THAT(calls[2], AllOf(StartsWith(R"(reportEvent(战斗, 战斗:{"b":1,"logEventType":"战斗","os":)"),
                                HasSubstr(R"("device_id":")" + Sdk->Guid() + R"(","device_os":)"), EndsWith("}|)")));

    std::vector<WebRequest> requests;
    // The two uploads may arrive on different steps, so each turn adds what it took to the earlier
    // ones.
    StepUntil(
        [&] { return std::ranges::move(Web.TakeRequests(), std::back_inserter(requests)), requests.size() == 2; });
    EXPECT_EQ(KeysOf(requests[0]),
              "systemMemorySize graphicsDeviceName qualityLv screenWidth screenHeight graphicsMemorySize "
              "graphicsShaderLevel graphicsDeviceVersion graphicsDeviceType supportASTC_RGBA_6x6 supportASTC_RGBA_4x4 "
              "networkType account logEventType os device_id device_os type=0");
    EXPECT_EQ(KeysOf(requests[1]), "b logEventType os device_id device_os type=6");
}

TEST_F(SDKManagerTest, AJavaExceptionIsLoggedAndALaterMessageStillDecides)
{
    // Each row is an answer sent after the Java call has thrown. Unknown or null members do not
    // spoil a login, but cut-off JSON and an array in place of an object make it fail. The texts
    // contain SECRET, so TearDown also proves that none of them is logged.
    const std::tuple<const char*, const char*, Status> cases[] = {
        {"GoogleLoginError", "denied", Status::Fail},
        {"SetGuestDeviceId", "SECRET-guest", Status::Success},
        {"LoginSuccess", R"({"platform":7,"token":"SECRET","extra":null})", Status::Success},
        {"LoginSuccess", R"({"token":"SECRET)", Status::Fail},
        {"FacebookLoginInfoReturn", R"(["SECRET"])", Status::Fail},
    };
    for (const auto& [message, text, status] : cases)
    {
        StandIn::Transcript().Call("failNext", "googleLogin", "no services");
        const Task<LoginResultData> login = Sdk->Login(0);
        // The exception alone does not finish the login: after three steps it is still open,
        // because the answer may yet come.
        Step(3);
        EXPECT_FALSE(login.IsDone());
        StandIn::Transcript().Call("answer", message, text);
        EXPECT_EQ(Await(login).Status, status) << text;
        // Contains is used because an unreadable answer can add an error of its own to the list.
        EXPECT_THAT(
            TakeErrors(),
            Contains(
                "call sdk get exception methodName:googleLogin message: java.lang.IllegalStateException: no services"));
    }

    StandIn::Transcript().Call("failNext", "googlePay", "no services");
    const Task<PayResultData> payment = Sdk->Pay({.Order = "order"});
    StandIn::Transcript().Call("answer", "GooglePlayInfoReturn", R"({"purchaseToken":"SECRET)");
    EXPECT_EQ(Await(payment).Status, Status::Fail);
    // The error names the message but not its text, which would reveal the purchase token.
    EXPECT_THAT(TakeErrors(), Contains("The SDK message GooglePlayInfoReturn is not a JSON object."));
}

TEST_F(SDKManagerTest, TheAdapterWaitsForItsAnswerAndTreatsAFailedCallAsRefused)
{
    // Built apart from the manager, so the test can call the answer methods, such as PayFail, by
    // itself.
    PlatformAndroid adapter;
    EXPECT_THAT(adapter.GetLoginChannels().value(), ElementsAre("google", "visitor"));
    const Task<PayResultData> payment = adapter.Pay({"u", "i", 0.99, 2});
    Step();
    adapter.PayFail("declined");
    EXPECT_EQ(Await(payment).Message, "declined");
    // Members that were not set still take their places as empty arguments, so the Java method
    // always gets its full list.
    EXPECT_THAT(TakeJavaCalls(), Contains("pay(u, i, 0.99, 2, , , , , , , )"));

    // Makes the next call of both methods throw. Unlike googleLogin above, a failed login call
    // here ends the task at once as Unimplemented.
    for (const char* method : {"login", "showRewardedVideoAd"})
        StandIn::Transcript().Call("failNext", method, "broken");
    EXPECT_EQ(adapter.Login(0).Result().Status, Status::Unimplemented);
    int watched = 0;
    // A success adds 1 and a failure adds 0, so the total of 1 shows that the failed start and the
    // later message together gave exactly one success.
    adapter.ShowRewardedVideoAd([&](bool success, const std::string&) { watched += success; });
    adapter.RewardedVideoSuccess("again");
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(PlatformEditor().Logout(0).Result(), Status::Unimplemented);

    // Null data becomes an empty argument and not the text null.
    adapter.Report(4, "e", nullptr);
    EXPECT_THAT(TakeJavaCalls(), Contains("log(4, e, )"));
}

/// Answers a login while it is being started.
struct HastyPlatform final : PlatformEditor
{
    Status OnLogin(std::int32_t) override
    {
        // The failure is delivered before OnLogin returns, so Login has to have its task ready
        // beforehand, and the Waiting returned afterwards must not replace the answer.
        LoginFail("at once");
        return Status::Waiting;
    }
};

using PlatformBaseTest = EngineTest;

TEST_F(PlatformBaseTest, AnAnswerDuringTheStartStandsAndTheStubWatchesAtOnce)
{
    HastyPlatform platform;
    const Task<LoginResultData> login = platform.Login(0);
    ASSERT_TRUE(login.IsDone());
    EXPECT_TRUE(login.Result().Status == Status::Fail && login.Result().Message == "at once");

    std::vector<std::pair<bool, std::string>> answers;
    platform.ShowRewardedVideoAd(
        [&](bool watched, const std::string& reward) { answers.emplace_back(watched, reward); });
    // The stub has already answered with true, so this late failure finds no callback and the list
    // keeps its single entry.
    platform.RewardedVideoFail("late");
    EXPECT_THAT(answers, ElementsAre(testing::Pair(true, "")));
}

using JavaSignalTest = EngineTest;

TEST_F(JavaSignalTest, WebServersMadeWhileTheVirtualMachineRunsNeverTouchItsPipeHandler)
{
    StandIn::StartJava();
    const struct sigaction machines = PipeHandlerWatch::Current();
    // Declared before the watch, so it runs after the watch is destroyed and puts the machine's
    // handler back even when an assertion leaves the test early.
    const ScopeExit restore([&] { sigaction(SIGPIPE, &machines, nullptr); });
    // The machine must have a handler of its own, or the comparisons below would prove nothing.
    ASSERT_NE(machines.sa_handler, SIG_DFL);

    PipeHandlerWatch watch;
    // Each server is destroyed at the end of its turn, so both making and closing one are covered
    // twenty times.
    for (int server = 0; server < 20; ++server)
        const WebServer made;
    signal(SIGPIPE, SIG_IGN); // what the HTTP library does as it makes a server
    // Two checks are needed: the watch tells of a change during the run, and the comparison shows
    // which handler is in place at the end.
    EXPECT_FALSE(watch.Changed());
    EXPECT_EQ(PipeHandlerWatch::Current().sa_handler, machines.sa_handler);
}

using WithoutJavaTest = AppTest;

TEST_F(WithoutJavaTest, TheSdkManagerStartsAndAGuestLogsIn)
{
    // A virtual machine stays in the process once it has been started, so this case can be tested
    // only when no earlier test has done so.
    if (Java::Vm() != nullptr)
        GTEST_SKIP() << "An earlier test in this process has started a virtual machine.";
    SDKManager& sdk = Start<SDKManager>();
    SDKManager::InitChannel();
    // The guest login does without Java: its token is an identifier of 32 lowercase hexadecimal
    // digits.
    EXPECT_THAT(sdk.Login(2).Result().Token, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_FALSE(sdk.ShowUserCenter());
    EXPECT_EQ(sdk.Country(), "Unknownk");
    // The failed init call is logged and not thrown, which is why the manager could start and go
    // on.
    EXPECT_THAT(Logged(), Contains(StartsWith("call sdk get exception methodName:init message: ")));
}

} // namespace
