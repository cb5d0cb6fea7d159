/*
 * Checks that the event log stores records in pages, signs them and uploads them over restarts and
 * failures. A test launches the logger against a local web server or a dead address, logs numbered
 * records, and drains the uploads to see which numbers arrived. Pages live in cookies, which
 * outlast a launch, so the logger is disposed before the restart and built anew after it.
 */
#include "app/core/Cookie.h"
#include "app/managers/sdk/Logger.h"
#include "app/managers/sdk/SDKSettings.h"
#include "engine/io/Digest.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WebServer.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstring>
#include <numeric>

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using SDK::Record;

struct EventLogTest : EngineTest
{
    EventLogTest() { Web.Answer("/log", WebReply()); }

    /// Quits, and starts again on the same data folder.
    void Launch(const std::string& url)
    {
        if (Uploader)
            Uploader->Dispose();
        Restart();
        Uploader.emplace().SetUrl(url, "key");
    }

    void Report(int from, int to)
    {
        // The end is excluded, so Report(0, 300) logs 0 to 299, the same convention as Range.
        for (int number = from; number < to; ++number)
        {
            Record record = {{"n", number}};
            Uploader->Log("", &record, 3);
        }
    }

    /// Uploads until nothing is left, and returns the records whose sign is right.
    std::vector<Record> Drain()
    {
        StepUntil([&] {
            // The comma operator runs Update on every turn and returns only the condition. Both
            // halves are needed: a request may still be running when page 0 is gone, and page 0
            // may wait for its next try when no task runs.
            return Uploader->Update(), RunningTaskCount() == 0 && !Cookie::ContainsPublicKey("log_cache_index_0");
        });
        std::vector<Record> records;
        for (const WebRequest& request : Web.TakeRequests())
        {
            // The body has the form content=..&sign=..&type=.., with Base64 text as the content.
            // The sign is the MD5 of that text followed by the key, so it is checked before
            // decoding.
            const std::vector<std::string_view> parts = Split(request.Body, '&');
            const std::string content(parts.at(0).substr(std::strlen("content=")));
            EXPECT_EQ(parts.at(1), "sign=" + Digest::Of(DigestKind::Md5, AsBytes(content + "key")).ToHex());
            // Four characters decode to three bytes, and EVP_DecodeBlock writes padding as zero
            // bytes. The buffer starts zeroed and is one byte longer than the text, so the parser
            // always meets an end: 8 characters fill at most 6 of 9 bytes.
            std::vector<unsigned char> json(content.size() + 1);
            EVP_DecodeBlock(json.data(), reinterpret_cast<const unsigned char*>(content.data()),
                            static_cast<int>(content.size()));
            records.push_back(Record::parse(reinterpret_cast<const char*>(json.data())));
            // Added after parsing, so the type part comes last in KeysOf and cannot disturb the
            // order of the uploaded keys.
            records.back()["@"] = parts.at(2);
        }
        return records;
    }

    std::vector<int> DrainNumbers()
    {
        std::vector<int> numbers;
        for (const Record& record : Drain())
            numbers.push_back(record["n"]);
        // Sorted so that the comparison does not depend on the order in which requests arrive.
        std::ranges::sort(numbers);
        return numbers;
    }

    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> numbers(to - from);
        std::iota(numbers.begin(), numbers.end(), from);
        return numbers;
    }

    static std::string KeysOf(const Record& record)
    {
        std::string keys;
        for (const auto& member : record.items())
            keys += member.key() + ' ';
        return keys + record["@"].get<std::string>();
    }

    WebServer Web;
    std::optional<SDK::Logger> Uploader;
};

TEST_F(EventLogTest, RecordsKeepTheirKeyOrderAndADeviceIsActivatedOnce)
{
    Launch("");
    // Taken before the restart and compared after it, so the identifier has to survive a launch.
    const std::string deviceId = Uploader->DeviceUniqueIdentifier();
    Uploader->OnActive("dropped", "");
    Launch(Web.Url("/log"));
    Uploader->OnLoading("Completed");
    Uploader->OnActive("Google", "visitor");
    // The same device is already activated, so this call adds no record and three remain in all.
    Uploader->OnActive("Google", "visitor");
    Uploader->Log("战斗", nullptr, 7);

    const std::vector<Record> records = Drain();
    ASSERT_THAT(records, SizeIs(3));
    EXPECT_EQ(KeysOf(records[0]),
              "account_id game_id api region_id role_id device_id device_os table_name step_id @ type=2");
    EXPECT_EQ(KeysOf(records[1]), "game_id table_name mac oaid idfa androidid ip device_id device_os @ type=1");
    EXPECT_EQ(KeysOf(records[2]), "logEventType os device_id device_os @ type=7");
    EXPECT_EQ(records[0]["account_id"], deviceId);
    EXPECT_EQ(records[2]["logEventType"], "战斗");
}

TEST_F(EventLogTest, PagedRecordsArriveExactlyOnceAfterRestartsWithTheServerDown)
{
    Launch(WebServer::DeadUrl());
    Report(0, 300);
    Launch(WebServer::DeadUrl());
    StepUntil([&] {
        return Uploader->Update(), std::ranges::count_if(Logged(), [](auto& line) {
                                       // More than three failures means that stored pages were
                                       // tried repeatedly before the server could be reached.
                                       return line.starts_with("打点成功: ConnectionError | ");
                                   }) > 3;
    });
    Launch(Web.Url("/log"));
    // A page holds 128 records. Of the 300, two full pages were stored, which makes 256; the other
    // 44 were in the unfinished page and did not survive the restart.
    EXPECT_EQ(DrainNumbers(), Range(0, 256));
    Launch(Web.Url("/log"));
    EXPECT_THAT(Drain(), IsEmpty());
}

TEST_F(EventLogTest, RecordsAreDroppedOnlyWhenEveryPageIsFullAndABadPageIsDeleted)
{
    Launch(Web.Url("/log"));
    // Ten stored pages and one in memory hold 11 * 128 = 1408 records. After 1407 there is room
    // for one more, so the next call succeeds and the one after it is refused.
    Report(0, 11 * 128 - 1);
    EXPECT_TRUE(Uploader->Log("", nullptr, 0));
    EXPECT_FALSE(Uploader->Log("", nullptr, 0));

    for (int page = 1; page < 10; ++page)
        Cookie::SetPublic("log_cache_index_" + std::to_string(page), page % 2 == 0 ? "[1]" : "{");
    Launch(Web.Url("/log"));
    EXPECT_EQ(DrainNumbers(), Range(0, 128));
    EXPECT_THAT(TakeErrors(), SizeIs(9));
}

TEST_F(EventLogTest, GeolocationIsAskedAtMostThreeTimes)
{
    SceneObject::Create("settings")->AddComponent<SDK::SDKSettings>()->Settings.GeolocationHost = Web.Url();
    // Every call builds a new logger and counts its own requests only, since taking them empties
    // the server's list. Without an answer for the path it gives up after three; with one it needs
    // a single request.
    const auto locate = [&] {
        Uploader.emplace();
        StepUntil([] { return RunningTaskCount() == 0; });
        return Web.TakeRequests().size();
    };
    EXPECT_EQ(locate(), 3u);
    Web.Answer("/json", {.Body = R"({"country":"Iceland","city":"Vík"})"});
    EXPECT_EQ(locate(), 1u);
    EXPECT_EQ(Uploader->Country() + Uploader->City(), "IcelandVík");
}

} // namespace
