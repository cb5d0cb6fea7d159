/*
 * Runs the engine's HTTP calls against a test web server that the Requests fixture owns. A test
 * registers replies by path, sends requests and awaits the responses, then compares them with what
 * the server recorded or with the file on disk. Downloads to a file share one path, so each
 * outcome also shows what happens to a file left by the request before it. The last test needs no
 * server: it swaps the SIGPIPE handler of the whole process and checks that a MultiHandle leaves
 * it alone.
 */
#include "engine/core/ScopeExit.h"
#include "engine/http/Http.h"
#include "engine/http/MultiHandle.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PipeHandlerWatch.h"
#include "tests/support/WebServer.h"

namespace
{

using namespace Engine;
using namespace Testing;

struct Requests : EngineTest
{
    WebServer Server;
};

TEST_F(Requests, CarryFormsBodiesAndHeaders)
{
    Server.Answer("/login", [](const WebRequest& request) { return WebReply{200, request.Fields.at("名 a")}; });
    EXPECT_EQ(Await(Http::PostForm(Server.Url("/login"), {{"x", ""}, {"名 a", "b&c=+%"}})).Body, "b&c=+%");

    // The length is given because the text holds a zero byte; without it the string would end
    // after the first brace.
    const std::string body("{\0}", 3);
    // No reply is registered for this path, so the request fails with 404 but is still recorded
    // with its body and headers.
    const Http::Response missing =
        Await(Http::Send({.Url = Server.Url("/log"), .Body = body, .Headers = {{"Content-Type", "text/plain"}}}));
    const WebRequest seen = Server.TakeRequests().back();
    EXPECT_EQ(seen.Body, body);
    EXPECT_EQ(seen.Headers.at("Content-Type"), "text/plain");
    EXPECT_EQ(missing.Outcome, Http::Result::ProtocolError);
    EXPECT_EQ(missing.Status, 404);
}

TEST_F(Requests, StreamToAFileAndLeaveNoneWhenTheyFail)
{
    const std::string content(300'000, 'x');
    Server.Answer("/whole", {200, content});
    Server.Answer("/empty", {200, ""});
    Server.Answer("/error", {500, content});
    Server.Answer("/cut", {200, content, WebReply::Fault::Cut});
    Server.Answer("/stall", {200, content, WebReply::Fault::Stall});
    const std::filesystem::path file = Folder() / "a/b";

    const Http::Response whole =
        Await(Http::Send({.Url = Server.Url("/whole"), .SaveTo = file, .DigestBody = DigestKind::Sha256}));
    EXPECT_EQ(Folder().Read("a/b"), content);
    EXPECT_EQ(whole.BodyDigest, Digest::Of(DigestKind::Sha256, AsBytes(content)));
    // The file still holds 300,000 characters here, so an empty reply has to cut it down to
    // nothing.
    EXPECT_TRUE(Await(Http::Send({.Url = Server.Url("/empty"), .SaveTo = file})).Succeeded());
    EXPECT_EQ(Folder().Read("a/b"), "");

    const std::pair<Http::Request, Http::Result> failures[] = {
        {{.Url = Server.Url("/error")}, Http::Result::ProtocolError},
        {{.Url = Server.Url("/cut")}, Http::Result::ConnectionError},
        {{.Url = Server.Url("/stall"), .Timeout = 0.1f}, Http::Result::ConnectionError},
        {{.Url = Server.Url("/whole"), .MaxBytes = 1000}, Http::Result::DataProcessingError},
        {{.Url = WebServer::DeadUrl()}, Http::Result::ConnectionError},
        {{.Url = "file:///etc/passwd"}, Http::Result::ConnectionError},
        {{.Url = ""}, Http::Result::ConnectionError}};
    // Taken by value so that SaveTo can be set. The first round finds the empty file from above,
    // so a failure must remove an older file too.
    for (auto [request, outcome] : failures)
    {
        request.SaveTo = file;
        const Http::Response response = Await(Http::Send(request));
        EXPECT_EQ(response.Outcome, outcome) << request.Url;
        EXPECT_THAT(response.Error, Not(IsEmpty()));
        EXPECT_FALSE(std::filesystem::exists(file)) << request.Url;
    }
}

TEST_F(Requests, AreAbortedByCancellingAndByTheEndOfTheRuntime)
{
    Server.Answer("/stall", {200, "12345678", WebReply::Fault::Stall});
    const auto received = std::make_shared<std::atomic<std::int64_t>>();
    const Task<Http::Response> first =
        Http::Send({.Url = Server.Url("/stall"), .SaveTo = Folder() / "file", .Received = received});
    const Task<Http::Response> second = Http::Get(Server.Url("/stall"));
    // Four of the reply's 8 bytes have arrived, so the cancel meets a transfer that is under way.
    StepUntil([&] { return *received == 4; });

    first.Cancel();
    // The file may go some frames after Cancel() returns, so the test steps until it has.
    StepUntil([&] { return !std::filesystem::exists(Folder() / "file"); });
    Shutdown();
    EXPECT_EQ(second.Status(), TaskStatus::Canceled);
}

TEST(MultiHandle, LeavesAPipeHandlerInPlaceEvenWhenNoTransferWasAdded)
{
    struct sigaction ours = {};
    struct sigaction before = {};
    ours.sa_handler = [](int) {};
    sigaction(SIGPIPE, &ours, &before);
    // Signal handlers belong to the whole process; this puts the old one back even when the ASSERT
    // below leaves the test early.
    const ScopeExit restore([&] { sigaction(SIGPIPE, &before, nullptr); });

    // The watch sees a change that is undone at once, or the test below could never fail.
    PipeHandlerWatch proof;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    // The handler ends as it began, so comparing it before and after would show no change.
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGPIPE, &ours, nullptr);
    ASSERT_TRUE(proof.Changed()) << "This system keeps a pending signal that is set to be ignored.";

    // Made and ended at once, as the worker's is when it was never handed a transfer.
    PipeHandlerWatch watch;
    {
        const Http::MultiHandle handle;
    }
    EXPECT_FALSE(watch.Changed());
}

} // namespace
