/*
 * Plays the game's first start, its restarts and a start in a new process, and checks what is on
 * the screen and what the server was asked for. Each chapter ends up in SeeTheGame, which waits
 * for the game to be entered and compares the texts of one language, and then in ExpectFetched.
 * The latter empties the server's journal, so every call covers the time since the one before, and
 * leaving one out would charge its files to the next. The English checks also need the commander's
 * new name from the walk through the pages.
 */
#include "app/core/App.h"
#include "app/core/AppConfig.h"
#include "app/core/Cookie.h"
#include "engine/canvas/Label.h"
#include "engine/scene/SceneObject.h"
#include "sample/tour/Chapters.h"
#include "sample/ui/Interface.h"

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

constexpr std::string_view k_Box = "Loading/Box";

// The label is the step's tip, then ": " and the progress. Matching the colon as well keeps a tip
// from passing for a longer one that begins alike.
bool Shows(AppStep step)
{
    return Tour::TextOf("Progress/Step").starts_with(AppConfig::LoadingTips().at(step) + ": ");
}

void See(Tour& tour, AppStep step)
{
    tour.Until(Format("the step {0}", step), [step] { return Shows(step); });
}

// In both lists the banner comes first, then a text of the home page, then the mail button;
// SeeTheGame picks them by index.
constexpr std::string_view k_Chinese[] = {"内容版本 2 · 兵种 3 个", "边关营地", "邮件"};
constexpr std::string_view k_English[] = {"Content version 2 · 3 kinds of troops", "Frontier Camp", "Mail"};

bool Shows(std::string_view text)
{
    return static_cast<bool>(Tour::FindLabel(text));
}

/// In one language, the banner of version 2, the home page, and the mail button with its red dot.
void SeeTheGame(Tour& tour, std::int32_t entries, std::span<const std::string_view> texts)
{
    tour.Until("the game to be entered", [entries] {
        // Checked on every look, so an unexpected offer fails at once instead of holding up the
        // wait. The count of entries tells a new entry from the game that was there before the
        // restart.
        Tour::Expect(!SceneObject::Find(k_Box), "no offer of a download");
        return !SceneObject::Find("App/Loading") && Tour::Call<std::int32_t>("Sample.Main", "Entries") == entries;
    });
    tour.Step();
    Tour::Expect(Tour::TextOf("Banner/Text") == texts[0], "the banner of version 2");
    tour.Until(Format("the home page to read \"{0}\"", texts[1]),
               [&] { return Shows(texts[1]) && !SceneObject::Find("UILoadingMask"); });
    Tour::Expect(Tour::TextOf("Services/Mail/Text") == texts[2], "the mail button in the same language");
    // One letter is unread at each of these entries: the first start's, or the second's once the first was read.
    tour.Until("the mail's red dot", [] { return static_cast<bool>(SceneObject::Find("Services/Mail/Dot")); });
    Tour::Expect(Tour::TextOf("Services/Mail/Dot/Count") == "1", "the red dot to count the unread letter");
}

/// In English, the name that the walk through the pages gave the commander, which outlasts restarts.
void SeeTheCommanderRenamed(Tour& tour)
{
    const std::string commander = Format("Commander {0}", Interface::k_WalkName);
    tour.Until(Format("the home page to read \"{0}\"", commander), [&] { return Shows(commander); });
}

/// The bundles, modules and tables that were fetched since the last call, each up to its hash.
void ExpectFetched(Tour& tour, const std::vector<std::string>& wanted)
{
    std::vector<std::string> fetched;
    const std::string journal = tour.AskServer("/requests");
    for (const std::string_view path : Split(Trim(journal), '\n'))
    {
        const std::string_view file = path.substr(path.rfind('/') + 1);
        // Manifests, config.ini and CATALOG are not counted. The rest lose what follows the last
        // underscore, so "units.csv_1f" becomes "units.csv", and a name without one stays whole.
        if (!file.starts_with("PackageManifest_") && file != "config.ini" && file != "CATALOG")
            fetched.emplace_back(file.substr(0, file.rfind('_')));
    }
    // The order of the fetches is free, but a file fetched twice fails, as a permutation needs
    // equal counts.
    Tour::Expect(std::ranges::is_permutation(fetched, wanted), "only what changed to be fetched, but:\n" + journal);
}

} // namespace

void FirstBoot(Tour& tour)
{
    // Checked without waiting: the first step must already show when the chapter begins.
    Tour::Expect(Shows(AppStep::PrepareInitialize), "the first step at once");

    // The local configuration is read within the frame that announces the remote one.
    for (const AppStep step : {AppStep::LoadingRemoteConfig, AppStep::LoadingAssetPackage, AppStep::LoadingGameScene,
                               AppStep::CheckResVersion})
        See(tour, step);

    tour.Until("the offer of a download", [] { return static_cast<bool>(SceneObject::Find(k_Box)); });
    // The space before the zero matters, since " 10%  " also ends with "0%  ".
    tour.Until("the bar to move", [] { return !Tour::TextOf("Progress/Step").ends_with(" 0%  "); });
    Tour::Expect(Tour::TextOf("Box/Content").starts_with("总共需要下载 2 个文件"), "two files to be offered");
    tour.Picture("boot-offer");
    tour.Click("Box/Confirm");

    See(tour, AppStep::LoadingAssets);
    tour.Step();
    tour.Picture("boot-download");
    for (const AppStep step : {AppStep::LoadingGameScript, AppStep::StaringGame, AppStep::Completed})
        See(tour, step);
    tour.Picture("boot-completed");

    SeeTheGame(tour, 1, k_Chinese);
    ExpectFetched(tour, {"banner", "Game.dll", "units.csv", "maps.csv", "zh.bytes"});
    tour.Picture("downloaded-game");
}

void Restarts(Tour& tour)
{
    // Set before the restart, which then comes up in English. The table of that language is the
    // one file still to be fetched.
    Cookie::SetPublic(AppConfig::LanguageCookieStr, "en");
    App::RestartGame();
    SeeTheGame(tour, 2, k_English);
    SeeTheCommanderRenamed(tour);
    ExpectFetched(tour, {"en.bytes"});

    // The task is kept while the tour goes on, so that the boot texts can be seen midway; only
    // then is it awaited.
    const Task<> restart = App::RestartApp();
    tour.Until("the boot texts in English", [] { return Tour::TextOf("Progress/Step").starts_with("Ready"); });
    tour.Picture("restart-in-english");
    tour.Await(restart);
    SeeTheGame(tour, 3, k_English);
    SeeTheCommanderRenamed(tour);
    // A restart of the whole app finds everything already there and fetches none of it again.
    ExpectFetched(tour, {});
}

void SecondBoot(Tour& tour)
{
    // A new process counts its entries from 1 again, while the language and the files are left
    // from the first.
    SeeTheGame(tour, 1, k_English);
    SeeTheCommanderRenamed(tour);
    ExpectFetched(tour, {});
    tour.Picture("second-start");
}

} // namespace Sample
