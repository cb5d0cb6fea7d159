#include "app/core/Cookie.h"
#include "app/managers/sdk/Logger.h"
#include "engine/http/Http.h"
#include "sample/launcher/Process.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WebServer.h"

#include <nlohmann/json.hpp>

#include <numeric>

namespace
{

using namespace Engine;
using namespace Testing;
namespace Cookie = TqGame::AOT::Cookie;
using TqGame::AOT::SDK::Logger;
using TqGame::AOT::SDK::Record;

/// The event log against the sample's own server program, which takes a record only when its sign is right.
struct EventLogServerTest : EngineTest
{
    EventLogServerTest()
    {
        File::WriteAtomically(Hosted.Path() / "sample/config.ini", AsBytes("[Base]\nm_LogSign=key\n"));
    }

    ~EventLogServerTest() override
    {
        Uploader.reset();
        Shutdown();
    }

    /// Quits, and starts again on the same data folder.
    void Launch(const std::string& url, const std::string& key = "key")
    {
        if (Uploader)
            Uploader->Dispose();
        Restart();
        Uploader.emplace().SetUrl(url + "/logRecord", key);
    }

    std::string StartServer()
    {
        return Server.emplace(std::vector<std::string>{SAMPLE_SERVER, Hosted.Path()}).ReadLine();
    }

    /// The numbers of the records that the server has taken since the last call.
    std::vector<int> TakeNumbers(const std::string& url)
    {
        const Http::Response events = Await(Http::Get(url + "/events"));
        std::vector<int> numbers;
        for (const Record& record : Record::parse(events.Body))
            numbers.push_back(record.value("n", -1));
        std::ranges::sort(numbers);
        return numbers;
    }

    TempFolder Hosted;
    std::optional<Sample::Process> Server;
    std::optional<Logger> Uploader;
};

TEST_F(EventLogServerTest, PagedRecordsArriveOnceWithAValidSignWhenTheServerIsBack)
{
    Launch(WebServer::DeadUrl());
    for (int number = 0; number < 300; ++number)
    {
        Record record = {{"n", number}};
        Uploader->Log("", &record, 3);
    }

    const std::string url = StartServer();
    Launch(url);
    StepUntil([&] {
        Uploader->Update();
        return RunningTaskCount() == 0 && !Cookie::ContainsPublicKey("log_cache_index_0");
    });
    std::vector<int> expected(256);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(TakeNumbers(url), expected);

    // A record signed with another key is refused, and stays to be sent again.
    Launch(url, "another key");
    Uploader->Log("", nullptr, 3);
    StepUntil([&] {
        Uploader->Update();
        return std::ranges::count_if(Logged(), [](const std::string& line) {
                   return line.starts_with("打点成功: ProtocolError | ");
               }) > 1;
    });
    EXPECT_THAT(TakeNumbers(url), IsEmpty());
}

} // namespace
