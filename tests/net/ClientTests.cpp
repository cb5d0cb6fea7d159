/*
 * Drives a Client against a Peer that plays the server within the same process, and checks the
 * frames that go out and the callbacks that come back. The client works on threads of its own,
 * while its callbacks arrive in Update, which Until and Advance call. Until repeats frames of zero
 * length until something has arrived; Advance moves the clock to make time limits expire. Tests
 * that need a verified client begin with ClientTest::Connect.
 */
#include "net/client/Client.h"
#include "net/protocol/BinaryBuffer.h"
#include "tests/net/Peer.h"
#include "tests/net/TestMessages.pb.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <set>

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::Net;
using C2Game::Ask;
using C2Game::Push;
using C2Game::Reply;

constexpr std::int64_t k_LoginTime = 1'000'000'000;
// Frame types. The type is the byte at index 4 of a frame, behind its four-byte length.
constexpr char k_Request = 3;
constexpr char k_Heartbeat = 4;
constexpr char k_TimeSync = 5;

struct Mask : Interface::IMaskable
{
    void Open() override { IsOpen = true; }
    void Close() override { IsOpen = false; }
    void Dispose() override { ++Disposals; }

    bool IsOpen = false;
    int Disposals = 0;
};

struct EngineLog : Interface::IDebugHandler
{
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    // Only errors are passed on, so TakeErrors in a test sees what the client reports as an error.
    void LogError(const std::string& message) override { Log::Error(message); }
    void LogException(const std::exception_ptr& exception) override { Log::Exception(exception); }
};

struct PushAdapter final : ISerializable
{
    explicit PushAdapter(Push& push) : Target(push) {}
    void Serialize(BinaryBuffer& buffer) const override { buffer.Write(Target.number()); }
    void DSerialize(BinaryBuffer& buffer) override { Target.set_number(buffer.ReadInt32()); }
    Push& Target;
};

std::ptrdiff_t CountOf(const char* folder)
{
    // The empty braces stand for the end iterator. For /proc/self/fd the count includes the
    // descriptor of the listing itself, which cancels out when two counts are compared.
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

/// The ids of the process's threads. One that has been joined may still be listed for a while, as under emulation.
std::set<std::string> ThreadIds()
{
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename());
    return ids;
}

/// The clock stands still unless a test moves it, and the workers poll ten times faster than they would.
struct ClientTest : EngineTest
{
    ClientTest() { NewClient(); }

    void NewClient()
    {
        Subject = std::make_unique<Client>(std::make_shared<EngineLog>(), [this](std::chrono::microseconds time) {
            // Runs on the client's threads while a test may be changing Haste, which is why Haste
            // is atomic.
            std::this_thread::sleep_for(time / Haste.load());
        });
        Subject->SetMaskHandle(Loading);
        Subject->SetCallback([this](int times) { Attempts.push_back(times); },
                             [this](ErrorCode code) { Error = code; });
        // Comes after the old client has been replaced, so a code it reported cannot be taken for
        // one of the new client.
        Error.reset();
    }

    void Until(const Delegate<bool()>& condition)
    {
        StepUntil([&] { return Subject->Update(), condition(); }, 0);
    }

    void Advance(float seconds)
    {
        Step(1, seconds);
        Subject->Update();
    }

    /// Heartbeats come whenever the test is slow, so they are passed over unless asked for.
    std::string NextFrame(bool withHeartbeats = false)
    {
        std::optional<std::string> frame;
        // An empty read leaves `frame` without a value and the wait goes on. Frames that are
        // passed over are lost to the test.
        Until([&] { return (frame = Server.TryReadFrame()) && (withHeartbeats || (*frame)[4] != k_Heartbeat); });
        return *frame;
    }

    /// Returns the verify frame.
    std::string Accept()
    {
        Until([&] { return Server.TryAccept(); });
        return NextFrame();
    }

    void Connect()
    {
        ASSERT_TRUE(Subject->Connect(Server.Token(), k_LoginTime));
        Accept();
        Server.Send(VerifyAnswer(0));
        // The first frame after verification is a time sync; reading it here lets the tests start
        // with their own frames.
        EXPECT_EQ(NextFrame()[4], k_TimeSync);
    }

    /// A drop shows only when a send fails, which the next heartbeat sees to. Returns the new verify frame.
    std::string DropAndAcceptAgain()
    {
        Server.Reset();
        Haste = 10'000;
        // Attempts grows when the client announces a new attempt. The connection itself is made
        // only after Reconnect is called, so the test stays in control of when that happens.
        Until([&, before = Attempts.size()] { return Attempts.size() > before; });
        Haste = 10;
        Subject->Reconnect();
        return Accept();
    }

    void Request(const std::string& text)
    {
        Ask ask;
        ask.set_text(text);
        // Notes the first letter of the request and that of the reply, so "ab" would mean that a
        // reply had gone to the wrong callback.
        Subject->Request<Reply>(
            ask, [this, name = text[0]](Reply* reply) { Answers.push_back(name + reply->text().substr(0, 1)); });
    }

    // Sends the content of the request back as a Reply, so the reply carries the same text.
    void Answer(const std::string& request) const { Server.Send(MessageFrame("Reply", ContentOf(request))); }

    Peer Server;
    std::atomic<int> Haste = 10;
    std::shared_ptr<Mask> Loading = std::make_shared<Mask>();
    std::vector<int> Attempts;
    std::optional<ErrorCode> Error;
    Lines Answers;
    // Declared last so that it is destroyed first, while the members its threads and callbacks use
    // still exist.
    std::unique_ptr<Client> Subject;
};

TEST_F(ClientTest, EarlyRequestsAreAnsweredInOrderAmongPushesCutAtOddPlaces)
{
    MessageRegistry::SetBinaryAdapter<Push, PushAdapter>();
    Subject->RegistResponse<Push>([&](Push* push) { Answers.push_back(std::to_string(push->number())); });
    Subject->RegistResponse<Reply>([&](Reply*) { Answers.push_back("heard"); });
    // Both requests are made before there is a connection. They are kept, and go out after
    // verification and the time sync.
    Request("a");
    Request(std::string(3000, 'b'));

    Subject->Connect(Server.Token("localhost"), k_LoginTime);
    EXPECT_EQ(Accept(), CheckedFrame(1, BigEndian(0, 8) + std::string(AsText(Server.Token("localhost")))));
    Server.Send(VerifyAnswer(0) + MessageFrame("Push", "\x08\x01"));
    EXPECT_EQ(NextFrame(), Frame(k_TimeSync, BigEndian(7, 8)));

    std::string stream = MessageFrame("Reply", ContentOf(NextFrame()));
    // The two frames that cannot be matched are reported and passed over without ending the
    // connection. The last one goes through PushAdapter, which reads its four bytes with the
    // lowest first, giving 2.
    stream += MessageFrame("Unknown", "") + MessageFrame("Push", "", 9) + MessageFrame("Push", {"\x02\0\0\0", 4}, 2);
    stream += MessageFrame("Reply", ContentOf(NextFrame()));
    EXPECT_TRUE(Loading->IsOpen);
    // The pieces are 1, 3, 7, 15 and so on bytes long, so cuts fall inside lengths, headers and
    // contents alike.
    for (std::size_t at = 0, piece = 1; at < stream.size(); at += piece, piece = piece * 2 + 1)
    {
        Server.Send(stream.substr(at, piece));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    Until([&] { return Answers.size() == 6; });
    // The callback of the request comes before the handler registered for the type, and a push
    // keeps its place between the replies.
    EXPECT_THAT(Answers, ElementsAre("1", "aa", "heard", "2", "bb", "heard"));
    EXPECT_FALSE(Loading->IsOpen);
    Step();
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(2), Each(StartsWith("接收到未注册的网络包, packet:协议号: "))));

    Haste = 10'000;
    // The 6 equals the number of message frames received: two replies, three pushes and the
    // unknown one, so frames that could not be matched count too.
    Until([&] { return Server.TryReadFrame() == Frame(k_Heartbeat, BigEndian(7, 8) + BigEndian(6, 8)); });
}

TEST_F(ClientTest, ExactlyTheUnacknowledgedRequestsArriveAgainEvenAfterAResetInMidResend)
{
    Connect();
    Lines sent;
    for (const char name : {'a', 'b', 'c', 'd'})
    {
        Request(std::string(30'000, name));
        sent.push_back(NextFrame());
    }
    Answer(sent[0]);
    Until([&] { return !Answers.empty(); });

    // These eight bytes are zero in a first verify frame. Now they are 1, for the one reply
    // received.
    EXPECT_EQ(DropAndAcceptAgain().substr(13, 8), BigEndian(1, 8));
    Request("e");
    Server.Send(VerifyAnswer(0));
    // The server claims 0, yet "a" does not come again, because its reply has already settled it.
    // The next drop follows when only "b" has been read.
    EXPECT_TRUE(NextFrame() == sent[1]);

    DropAndAcceptAgain();
    // With 1 the server confirms "b" as well, so resending starts at "c". "b" is still waiting for
    // its reply, which is sent at once.
    Server.Send(VerifyAnswer(1));
    Answer(sent[1]);
    for (const int index : {2, 3})
    {
        EXPECT_TRUE(NextFrame() == sent[index]);
        Answer(sent[index]);
    }
    std::string last = NextFrame();
    // "e" was requested while the client was not verified, so it comes after the resent ones,
    // possibly behind a time sync.
    while (last[4] != k_Request)
        last = NextFrame();
    Answer(last);

    Until([&] { return Answers.size() == 5; });
    EXPECT_THAT(Answers, ElementsAre("aa", "bb", "cc", "dd", "ee"));
    // Both drops are announced as attempt 1, so a successful connection sets the count back.
    EXPECT_THAT(Attempts, ElementsAre(1, 1));
    EXPECT_FALSE(Loading->IsOpen);
}

TEST_F(ClientTest, ServerTimeKeepsPaceAndIsCorrectedByHalfTheRoundTrip)
{
    // The engine clock already stands at 100 seconds when the client connects, and those must not
    // be added to the login time.
    Step(1, 100);
    Connect();
    for (int frame = 0; frame < 60; ++frame)
        Advance(k_Delta);
    EXPECT_EQ(Subject->TimeStamp(), k_LoginTime + 1000);

    Server.Send(Frame(k_TimeSync, BigEndian(7, 8) + BigEndian(k_LoginTime + 9000, 8)));
    // The client asked for the time on connecting and a second has passed since. Half of that is
    // 500 ms, which is added to the 9000 the server sent.
    Until([&] { return Subject->TimeStamp() == k_LoginTime + 9500; });
    Advance(1800);
    EXPECT_EQ(NextFrame()[4], k_TimeSync);
}

TEST_F(ClientTest, ABadFrameEndsTheClientWithItsErrorCode)
{
    std::string badCrc = MessageFrame("Reply", "");
    badCrc[5] = 1;
    const std::tuple<std::string, ErrorCode, std::string> cases[] = {
        {badCrc, ErrorCode::DeserializeError, "网络包验证失败,报文内容：协议号: "},
        {BigEndian(-5, 4), ErrorCode::DeserializeError, "length -5"},
        {BigEndian(0, 4), ErrorCode::DeserializeError, "shorter"},
        {Frame(6, ""), ErrorCode::DeserializeError, "type 6"},
        {Frame(k_TimeSync, "short"), ErrorCode::DeserializeError, "shorter"},
        {MessageFrame("Reply", "\x0a\x7f"), ErrorCode::DeserializeError, "not a C2Game.Reply"},
        {MessageFrame("Reply", "x", 2), ErrorCode::DeserializeError, "no binary adapter"},
        {VerifyAnswer(0, 2) + MessageFrame("Unknown", "") + VerifyAnswer(0, 0), ErrorCode::VerifyError, "未注册"},
    };
    for (const auto& [frame, code, line] : cases)
    {
        NewClient();
        Connect();
        Request("a");
        Server.Send(frame);
        Until([&] { return Error.has_value(); });
        Step();
        EXPECT_EQ(Error, code);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(line)));
        EXPECT_FALSE(Loading->IsOpen);
    }
}

TEST_F(ClientTest, DisposalEndsAWaitForAHugeFrameAndLeavesNoThreadOrDescriptor)
{
    std::jthread([] {}).join(); // a sanitizer starts a thread of its own with the first one
    const std::set<std::string> before = ThreadIds();
    const auto descriptors = CountOf("/proc/self/fd");
    Connect();
    // The length promises INT32_MAX bytes and only 5000 follow, so the client is left waiting for
    // the rest. The peer does not read the large request either, so disposal meets transfers in
    // both directions.
    Server.Send(BigEndian(INT32_MAX, 4) + std::string(5000, 'x'));
    Request(std::string(10'000'000, 'a'));
    Advance(1);

    std::vector<std::string> started;
    std::ranges::set_difference(ThreadIds(), before, std::back_inserter(started));
    // Without this the wait below would pass trivially if no new thread had been found.
    EXPECT_THAT(started, Not(IsEmpty()));
    Subject->Dispose();
    Subject->Dispose();
    // The peer's end of the connection is a descriptor of this same process, so it has to be
    // closed before the count is compared.
    Server.Reset();
    Until([&] {
        return std::ranges::none_of(started, [ids = ThreadIds()](const auto& id) { return ids.contains(id); });
    });
    EXPECT_EQ(CountOf("/proc/self/fd"), descriptors);
    EXPECT_TRUE(!Error && !Loading->IsOpen && Loading->Disposals == 1);
}

TEST_F(ClientTest, TheFifthReconnectIsAnnouncedButNotMade)
{
    Server.StopListening();
    Subject->Connect(Server.Token(), k_LoginTime);
    for (std::size_t attempt = 1; attempt <= 5; ++attempt)
    {
        // Each failed connection logs an error; the first comes from Connect and the others from
        // the Reconnect at the end of the previous round.
        Until([&] { return !TakeErrors().empty(); });
        // The announcement comes five seconds after the failure: at 4.9 there is none yet, at 5.1
        // there is.
        Advance(4.9f);
        EXPECT_THAT(Attempts, SizeIs(attempt - 1));
        Advance(0.2f);
        EXPECT_TRUE(Loading->IsOpen && !Error);
        // Even a long wait brings no further attempt, as the client waits for Reconnect. After the
        // fifth announcement that call ends in the error code.
        Advance(1000);
        Subject->Reconnect();
    }
    EXPECT_THAT(Attempts, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(Error, ErrorCode::ReconnectionAttemptsLimitReached);
    EXPECT_FALSE(Loading->IsOpen);
}

TEST_F(ClientTest, VerificationIsTriedTenTimesAndALateAnswerDoesNotCount)
{
    Subject->Connect(Server.Token(), k_LoginTime);
    for (int attempt = 1; attempt < 10; ++attempt)
    {
        Accept();
        // In even rounds the server refuses and in odd ones it keeps silent. Either way the client
        // must come back with a new connection after 50 seconds.
        if (attempt % 2 == 0)
            Server.Send(VerifyAnswer(0, 0));
        Advance(50.1f);
        // The time limit has just passed, so this acceptance is too late and another verify frame
        // is still expected.
        Server.Send(VerifyAnswer(0));
    }
    Accept();
    // A reply ahead of verification is reported as an error and does not stand in for the verify
    // answer, so the tenth try runs out as well.
    Server.Send(MessageFrame("Reply", ""));
    Until([&] { return !TakeErrors().empty(); });
    Advance(50.1f);
    EXPECT_EQ(Error, ErrorCode::TokenError);
    EXPECT_THAT(Logged(), Not(Contains("TokenVerifiedState enter")));
}

TEST_F(ClientTest, ACallbackMayThrowOrCloseTheClient)
{
    Connect();
    Subject->Request<Reply>(Ask(), [](Reply*) { throw IOException("script"); });
    Answer(NextFrame());
    // The condition never holds, so the wait can end as intended only by the callback's exception
    // coming out of Update.
    EXPECT_THROW(Until([] { return false; }), IOException);
    EXPECT_FALSE(Loading->IsOpen);

    Subject->Request<Reply>(Ask(), [&](Reply*) {
        Subject->Close();
        // Stands for a following client that opens the shared mask. Destroying the closed client
        // must neither close nor dispose it.
        Loading->Open();
        Answers.push_back("closed");
    });
    Request("never");
    // Both replies are sent together, so the second may already have been received when the first
    // callback closes the client. It must not be delivered any more.
    Server.Send(MessageFrame("Reply", "") + MessageFrame("Reply", ""));
    Until([&] { return !Answers.empty(); });
    Subject.reset();
    EXPECT_THAT(Answers, ElementsAre("closed"));
    EXPECT_TRUE(Loading->IsOpen && Loading->Disposals == 0) << "the mask belongs to the next client now";
}

TEST_F(ClientTest, OnlyAValidTokenStartsItAndOnlyOnce)
{
    const Lines malformed = {"",
                             "x",
                             BigEndian(99, 2) + "{}",
                             BigEndian(-1, 2) + "{}",
                             BigEndian(0, 2) + R"({"a":"SECRET)",
                             BigEndian(0, 2) + R"({"port":"SECRET"})"};
    for (const std::string& blob : malformed)
    {
        const Bytes token(AsBytes(blob).begin(), AsBytes(blob).end());
        // The message of the exception must not quote the token, since it would carry the token's
        // contents into logs.
        EXPECT_THAT([&] { Subject->Connect(token, 0); },
                    testing::ThrowsMessage<InvalidDataException>(Not(HasSubstr("SECRET"))));
    }
    // A well-formed token with port 0 is turned down by a return value and not by an exception. It
    // does not use up the single start, as Connect succeeds next.
    EXPECT_FALSE(Subject->Connect(Server.Token("127.0.0.1", 0), 0));
    EXPECT_EQ(Subject->Pid(), 0);
    Connect();
    EXPECT_FALSE(Subject->Connect(Server.Token(), 0));
    // The refused second call passed 0 as login time, which must not replace the first one.
    EXPECT_EQ(Subject->TimeStamp(), k_LoginTime);
}

} // namespace
