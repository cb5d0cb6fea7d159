#include "app/core/App.h"
#include "app/managers/sdk/SDKManager.h"
#include "engine/core/Text.h"
#include "engine/http/Http.h"
#include "engine/scene/SceneObject.h"
#include "sample/tour/Chapters.h"

#include <nlohmann/json.hpp>

namespace Sample
{
namespace
{

using namespace Engine;
using Json = nlohmann::json;

std::string OnlineState()
{
    return Tour::Call<std::string>("Sample.Online", "State");
}

void SeeTheBeaconLit(Tour& tour)
{
    tour.Until("the beacon to be lit", [] { return OnlineState() == "online"; });
    for (int frame = 0; frame < 12; ++frame) // the flare
        tour.Step();
}

/// The interface's loading mask, which the network client raises while a request waits for its answer.
bool IsMasked()
{
    return static_cast<bool>(SceneObject::Find("UILoadingMask"));
}

std::int32_t Answers()
{
    return Tour::Call<std::int32_t>("Sample.Online", "Answers");
}

/// Sends a request with a callback, which is called in the frame that brings the answer, just before the mask closes.
/// So at the end of every frame until then the mask is up, and from then on it is down.
void LightUnderTheMask(Tour& tour)
{
    const std::int32_t before = Answers();
    Tour::Call("Sample.Online", "Send");
    Tour::Expect(IsMasked(), "the loading mask to open with the request");
    tour.Step();
    if (Answers() == before)
    {
        Tour::Expect(IsMasked(), "the loading mask up while the request is on its way");
        tour.Picture("online-masked");
    }
    tour.Until("the answer", [&] {
        const bool answered = Answers() > before;
        Tour::Expect(IsMasked() != answered, "the loading mask up exactly until the answer");
        return answered;
    });
}

/// The records of the event log's server since the last call, whose signs it has checked.
std::vector<Json> TakeEvents(Tour& tour)
{
    const Json records = Json::parse(tour.AskServer("/events"));
    return {records.begin(), records.end()};
}

/// The boot's steps in the order they arrived.
std::vector<std::string> BootSteps(const std::vector<Json>& records)
{
    std::vector<std::string> steps;
    for (const Json& record : records)
    {
        if (record.value("table_name", "") == "Loading")
            steps.push_back(record.at("step_id"));
    }
    return steps;
}

} // namespace

void Online(Tour& tour)
{
    SeeTheBeaconLit(tour);
    Tour::Expect(!IsMasked(), "no loading mask once the first answer is in");
    Tour::Expect(Tour::Call<std::string>("Sample.Online", "Trace") == "dark kindle burn", "the beacon's three states");
    Tour::Expect(Tour::TextOf("Beacon/Card/Notice") == "告示: 烽火台已修缮，守军候命。", "the notice");
    Tour::Expect(Tour::TextOf("Beacon/Card/Status") == "烽火 1 座 · 守将 #10001", "the answer");
    tour.Picture("online-beacon");

    // In English the noun agrees with its count.
    tour.ClickLabel("English");
    tour.Until("one beacon in English",
               [] { return Tour::TextOf("Beacon/Card/Status") == "1 beacon lit · guard #10001"; });
    tour.ClickLabel("中文");
    tour.Until("one beacon in Chinese again",
               [] { return Tour::TextOf("Beacon/Card/Status") == "烽火 1 座 · 守将 #10001"; });

    // The login form names the device and where it is; the token is a guest's, which is the device id too.
    const std::string deviceId = TqGame::AOT::App::SDK()->Guid();
    const Json form = Json::parse(tour.AskServer("/logins"));
    Tour::Expect(form.value("device_id", "") == deviceId && form.value("idfa", "") == deviceId,
                 "the device id in the login form, but it has: " + form.dump());
    Tour::Expect(form.value("region_id", "") == "Loopback", "the country in the login form, but: " + form.dump());

    // Every step of the boot after the configuration was read arrived, signed, at the event log.
    std::vector<Json> records;
    tour.Until("the last boot step at the event log", [&] {
        std::ranges::move(TakeEvents(tour), std::back_inserter(records));
        return std::ranges::count(BootSteps(records), "Completed") > 0;
    });
    const std::vector<std::string> expected = {
        "LoadingRemoteConfig", "LoadingAssetPackage", "LoadingGameScene", "CheckResVersion",
        "LoadingAssets",       "LoadingGameScript",   "StaringGame",      "Completed"};
    const std::vector<std::string> arrived = BootSteps(records);
    for (const std::string& step : expected)
        Tour::Expect(std::ranges::count(arrived, step) == 1, "the boot step " + step + " at the event log, once");

    // A request survives a dropped connection: it goes again once the client is verified anew, and runs once.
    const std::string executed = tour.AskServer("/game/journal");
    Tour::Expect(executed.find(" #0 post 3") != std::string::npos, "the first request, but:\n" + executed);
    Tour::Expect(Tour::Call<std::int32_t>("Sample.Online", "Reports") == 1, "one border report for one verification");
    Tour::Expect(tour.Await(Http::PostForm(tour.Server() + "/game/drop", {})).Succeeded(), "the connection dropped");
    LightUnderTheMask(tour);
    SeeTheBeaconLit(tour);
    const std::string journal = tour.AskServer("/game/journal");
    const std::vector<std::string_view> lines = Split(Trim(journal), '\n');
    Tour::Expect(lines.size() == 2 && lines[0].starts_with("verify ") && lines[1].starts_with("light "),
                 "a verification and the request, once, but:\n" + journal);
    Tour::Expect(Tour::TextOf("Beacon/Card/Status") == "烽火 2 座 · 守将 #10001", "two beacons");
    Tour::Expect(Tour::Call<std::int32_t>("Sample.Online", "Reports") == 2,
                 "a border report after the new verification");
    Tour::Expect(Tour::Call<std::string>("Sample.Online", "Trace") == "dark kindle burn kindle burn",
                 "the beacon to kindle again while the request was on its way");
    tour.Picture("online-again");

    // The awaited form of a request takes the same road, mask and all.
    const Task<> lighting = Tour::Call<Task<>>("Sample.Online", "Light");
    Tour::Expect(IsMasked(), "the loading mask with an awaited request");
    tour.Await(lighting);
    Tour::Expect(!IsMasked() && Tour::TextOf("Beacon/Card/Status").starts_with("烽火 3 座"),
                 "a third beacon, unmasked");
}

} // namespace Sample
