/*
 * Runs the network manager against a local web server, which answers login and notice requests,
 * and a local peer, which plays the game server. A login answer carries a token made by the peer;
 * the manager connects with it, sends it in its first frame and waits for the verification before
 * requests go through. Nothing moves by itself: the helpers step frames until a condition holds.
 * The tests cover the whole path, failed logins, starting over from inside a callback, the offline
 * client, and the parsing of answers.
 */
#include "app/managers/network/NetworkManager.h"
#include "app/managers/sdk/SDKManager.h"
#include "tests/app/support/AppTest.h"
#include "tests/net/Peer.h"
#include "tests/net/TestMessages.pb.h"
#include "tests/support/WebServer.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using namespace TqGame::AOT::Net;
using C2Game::Ask;
using C2Game::Reply;

struct Mask : IMaskable
{
    void Open() override { IsOpen = true; }
    void Close() override { IsOpen = false; }
    void Dispose() override { ++Disposals; }

    bool IsOpen = false;
    // A count and not a flag, so that a second disposal would show.
    int Disposals = 0;
};

/// A game's offline client, which answers nothing.
struct OfflineClient final : SimulatorClient
{
    OfflineClient() : SimulatorClient(TypeOf<OfflineClient>()) {}
    void SetCallback(Action<std::int32_t>, Action<ErrorCode>) override {}
    void Update() override {}
    void Dispose() override {}
    void SetMaskHandle(std::shared_ptr<IMaskable>) override {}
    void ConfigDebugMode(bool) override {}
    void Reconnect() override {}
    bool Connect(Bytes, std::int64_t) override { return false; }
    void AddRequestQueue(std::shared_ptr<const Message>) override {}
    void AddRequestQueue(std::shared_ptr<const Message>, const Message&, TqGame::Net::ResponseCallback) override {}
    TqGame::Net::Events& ListenersFor(const Message&) override { return Listeners; }
    TqGame::Net::Events Listeners;
};

// The character makes each instance a type of its own, which is needed because controllers are
// registered and looked up by type.
template <char Name>
struct Controller : ControllerBase
{
    void OnEnter() override { Log::Info("enter {0}", Name); }
    void OnExit() override { Log::Info("exit {0}", Name); }
};

/// The clock stands still, so that no time-out passes however slow the machine is.
struct NetworkManagerTest : AppTest
{
    NetworkManagerTest()
    {
        // The configuration comes first, since the login address has to point to the local server
        // before anything is started.
        Configure(R"("useServer": true, "loginURL": ")" + Web.Url("/login") + '"');
        Start<SDK::SDKManager>();
        Network.Initialize({ControllerType::Of<Controller<'a'>>(), ControllerType::Of<Controller<'b'>>()});
        Network.SetMaskableHandle(Loading);
        Start<NetworkManager>();
    }

    void Until(const Delegate<bool()>& condition) { StepUntil(condition, 0); }

    // Writes each byte as its value minus 256, so 255 becomes -1 and 1 becomes -255. The token
    // reads back correctly only if numbers are reduced to their low eight bits.
    static std::string Accepted(const Bytes& token)
    {
        std::string numbers;
        for (const std::byte byte : token)
            numbers += (numbers.empty() ? "" : ",") + std::to_string(std::to_integer<int>(byte) - 256);
        return R"({"state":1,"currentServerMillTimes":5000000,"token":[)" + numbers + "]}";
    }

    // The answer is set up before the request goes out. The token holds characters that a form
    // must escape, and the word SECRET lets tests search the log for it.
    bool Login(WebReply reply)
    {
        Web.Answer("/login", std::move(reply));
        const Task<bool> login = Network.Login(E_ChannelPlatform::Google, "SECRET &=", 7);
        Until([&] { return login.IsDone(); });
        return login.Result();
    }

    // Steps until the peer has a complete frame. The condition stores the frame as it tests for
    // it, so the value is there when the wait ends.
    std::string NextFrame()
    {
        std::optional<std::string> frame;
        Until([&] { return (frame = Server.TryReadFrame()).has_value(); });
        return *frame;
    }

    // The order is that of the protocol: log in, accept the connection, read the frame that ends
    // with the token, then confirm it.
    void Connect()
    {
        ASSERT_TRUE(Login({.Body = Accepted(Server.Token())}));
        Until([&] { return Server.TryAccept(); });
        EXPECT_THAT(NextFrame(), EndsWith(std::string(AsText(Server.Token()))));
        Server.Send(VerifyAnswer(0));
        // Takes the frame that the client sends after being confirmed. Without this, the next call
        // of NextFrame would return it in place of the test's own request.
        NextFrame();
    }

    WebServer Web;
    Peer Server;
    std::shared_ptr<Mask> Loading = std::make_shared<Mask>();
    NetworkManager& Network = Add<NetworkManager>();
};

TEST_F(NetworkManagerTest, LogsInAndCompletesARequest)
{
    Connect();
    // The token "SECRET &=" arrives as SECRET%20%26%3D, so it cannot break the form apart. The mac
    // field is either empty or twelve hexadecimal digits, depending on the machine.
    EXPECT_THAT(
        Web.TakeRequests().at(0).Body,
        MatchesRegex(
            "platformId=2&token=SECRET%20%26%3D&serverId=7&device_id=[^&]*&device_os=[^&]+&"
            "region_id=[^&]*&mac=([0-9A-F]{12})?&idfa=[^&]*&oaid=[^&]*&android=[^&]+&platform=Google&channel=2"));
    EXPECT_EQ(Network.Pid(), 7);
    // Exactly the time in the login answer, because the clock stands still.
    EXPECT_EQ(Network.TimeStamp(), 5'000'000);

    Ask ask;
    ask.set_text("hello");
    const auto reply = Network.RequestAsync<Reply>(ask);
    // The peer sends the request's own content back under the name Reply, so the text has to
    // return unchanged.
    Server.Send(MessageFrame("Reply", ContentOf(NextFrame())));
    EXPECT_EQ(Await(reply)->text(), "hello");

    EXPECT_TRUE(Network.GetController<Controller<'b'>>());
    // Stopping must let controllers go, which logs their exit, and dispose of the mask once.
    Stop<NetworkManager>();
    EXPECT_FALSE(Network.GetController<Controller<'b'>>());
    EXPECT_EQ(Loading->Disposals, 1);
    EXPECT_THAT(Logged(), AllOf(IsSupersetOf({"enter a", "exit b", "登录认证成功"}), Each(Not(HasSubstr("SECRET")))));
}

TEST_F(NetworkManagerTest, EveryFailedLoginIsFalseAndKeepsItsTokenOutOfTheLog)
{
    const std::string broken = "客户端连接异常 : " + Web.Url("/login") + " ";
    // After the queueing, refused and failed answers come broken ones: cut-off JSON, a token too
    // short to use, and a body that is no object. The last is well formed but names port 0, so the
    // login is accepted and the connection fails.
    const std::pair<WebReply, std::string> cases[] = {
        {{.Body = R"({"state":2})"}, "登录排队 : " + Web.Url("/login") + " "},
        {{.Body = R"({"state":3})"}, "登录认证失败 : " + Web.Url("/login")},
        {{.Status = 500}, "连接登录服失败,失败原因:"},
        {{.Body = R"({"state":1,"token":"SECRET)"}, broken},
        {{.Body = R"({"state":1,"token":[1]})"}, broken},
        {{.Body = "[]"}, broken},
        {{.Body = Accepted(Bytes(1))}, broken},
        {{.Body = Accepted(Server.Token("127.0.0.1", 0))}, "The login was accepted, but"},
    };
    for (const auto& [reply, line] : cases)
    {
        EXPECT_FALSE(Login(reply));
        // Taking the errors also clears them, so each case sees only its own.
        EXPECT_THAT(TakeErrors(), AllOf(Contains(StartsWith(line)), Each(Not(HasSubstr("SECRET")))));
    }
    // This state fails the login too, but without an error in the log.
    EXPECT_FALSE(Login({.Body = R"({"state":5})"}));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(NetworkManagerTest, AGuestLogsInWithTheDeviceId)
{
    Web.Answer("/login", {.Body = R"({"state":5})"});
    const Task<bool> login = Network.NoSDKLogin("", 3);
    Until([&] { return login.IsDone(); });

    // Kept in a variable because the split fields are views into it.
    const std::string form = Web.TakeRequests().at(0).Body;
    const std::vector<std::string_view> fields = Split(form, '&');
    ASSERT_THAT(fields, SizeIs(12));
    const std::string_view deviceId = fields[3].substr(fields[3].find('=') + 1);
    EXPECT_FALSE(deviceId.empty());
    EXPECT_EQ(Network.Token(), App::SDK()->Guid());
    // With no token given, the device id stands in: fields 1, 7 and 8 are token, idfa and oaid,
    // and each must equal device_id in field 3.
    for (const int at : {1, 7, 8})
        EXPECT_EQ(fields[at].substr(fields[at].find('=') + 1), deviceId) << form;
    EXPECT_THAT(fields, IsSupersetOf({"platformId=0", "serverId=3", "platform=None", "channel=0"}));
}

TEST_F(NetworkManagerTest, AScriptMayInitializeAgainFromInsideACallback)
{
    // Initialises with no controllers and sets the mask again, as a script would when it starts
    // over.
    const auto startOver = [&] {
        Network.Initialize({});
        Network.SetMaskableHandle(Loading);
    };
    Connect();
    // The first reply's callback starts over while a second request is open. Both replies are sent
    // together, so the second one reaches a manager that has moved on, and its task must end as
    // cancelled and not hang.
    Network.Request<Reply>(Ask(), [&](Reply*) { startOver(); });
    const auto abandoned = Network.RequestAsync<Reply>(Ask());
    Server.Send(MessageFrame("Reply", "") + MessageFrame("Reply", ""));
    Until([&] { return abandoned.IsDone(); });
    EXPECT_EQ(abandoned.Status(), TaskStatus::Canceled);

    // The same again from the error callback: this second verification answer leads to an error,
    // and the open request is cancelled.
    Connect();
    Network.SetErrorCallback(nullptr, [&](ErrorCode) { startOver(); });
    const auto unanswered = Network.RequestAsync<Reply>(Ask());
    Server.Send(VerifyAnswer(0, 0));
    Until([&] { return unanswered.IsDone(); });
    EXPECT_EQ(unanswered.Status(), TaskStatus::Canceled);
    // Starting over closes the mask but does not dispose of it, as the same one stays in use.
    // Connecting once more shows that the manager still works.
    EXPECT_TRUE(!Loading->IsOpen && Loading->Disposals == 0);
    Connect();
}

TEST_F(NetworkManagerTest, TheSimulatorStandsInOnlyWhileTheServerIsOff)
{
    const auto offline = std::make_shared<OfflineClient>();
    // The offline client is set in both rounds, so the setting alone decides which client is used.
    for (const bool useServer : {true, false})
    {
        Configure(Format(R"("useServer": {0})", useServer ? "true" : "false"));
        AppConfig::SetLocalSimulatorClient(offline);
        Network.Initialize({});
        EXPECT_EQ(Network.Pid(), useServer ? 0 : 1);
    }
    EXPECT_EQ(Network.TimeStamp(), 0);
    EXPECT_THAT(Logged(), IsSupersetOf({EndsWith("OfflineClient"), EndsWith("ServerClient")}));

    // The server is still switched off here, but with no offline client left there is no player id
    // either.
    AppConfig::SetLocalSimulatorClient(nullptr);
    Network.Initialize({});
    EXPECT_EQ(Network.Pid(), 0);
}

TEST(LoginAnswer, ReadsTheServerTimeAndTokenOfAnAcceptedAnswerOnly)
{
    // Token numbers keep their low eight bits: -1 gives ff, 256 gives 00 and 383 - 256 = 127 gives
    // 7f.
    const LoginAnswer accepted =
        LoginAnswer::Parse(R"({"state":1,"currentServerMillTimes":-5,"token":[1,-1,256,383]})");
    EXPECT_EQ(accepted.currentServerMillTimes, -5);
    EXPECT_EQ(ToHex(accepted.token), "01ff007f");
    // The token has the wrong type, which does not matter here: it is read only from an accepted
    // answer.
    EXPECT_EQ(LoginAnswer::Parse(R"({"state":3,"token":"SECRET"})").state, LoginAnswer::k_Refused);

    // Each body fails to parse in its own way, and the message must not quote it, since a real
    // answer may hold a token.
    for (const char* body : {R"({"state":1,"token":["SECRET"],"currentServerMillTimes":0})", R"({"SECRET":1})",
                             R"(["SECRET"])", R"({"state":"SECRET"})", "SECRET"})
        EXPECT_THAT([&] { (void)LoginAnswer::Parse(body); },
                    testing::ThrowsMessage<InvalidDataException>(Not(HasSubstr("SECRET"))))
            << body;
}

TEST_F(NetworkManagerTest, FetchesNoticesBesideTheLoginUrl)
{
    std::vector<NetworkManager::Notices> answers;
    const auto fetch = [&](WebReply reply) {
        Web.Answer("/notice", std::move(reply));
        Network.RequestNotice([&](const NetworkManager::Notices& notices) { answers.push_back(notices); });
        // Waits for the tasks to end and not for the callback, because a failed request never
        // calls it.
        Until([] { return RunningTaskCount() == 0; });
    };
    // noticeInfo is JSON inside a JSON string and has to be parsed a second time. The empty second
    // entry must come out without it.
    fetch(
        {.Body =
             R"([{"noticeType":2,"noticeConfig":"c","noticeInfo":"{\"noticeList\":[{\"language\":1,\"noticeTitle\":\"停服\"}]}"},{}])"});
    // A body that is no list still calls back, with no value; the 404 logs an error instead. So
    // three requests give two answers.
    fetch({.Body = "{}"});
    fetch({.Status = 404});

    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("拉取公告失败,失败原因:")));
    ASSERT_THAT(answers, SizeIs(2));
    EXPECT_EQ(answers[0].value().at(0).noticeInfo.value().noticeList.at(0).noticeTitle, "停服");
    EXPECT_FALSE(answers[0]->at(1).noticeInfo || answers[1]);
}

} // namespace
