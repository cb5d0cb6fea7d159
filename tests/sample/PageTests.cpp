/*
 * Runs the sample's pages offscreen against its real content and a real client.db. The walk test
 * opens every page that Interface::Walk visits, at two screen sizes, and checks that nothing of
 * the interface stays. The database tests first put the file into some state, then start the
 * sample, open the home page and compare the name on its labels with the name in the file. The
 * last test switches the language back and forth and follows it through preferences, texts and
 * built-in labels.
 */
#include "app/core/AppLanguage.h"
#include "app/debug/DebugPanel.h"
#include "app/debug/Debugger.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/db/DatabaseManager.h"
#include "app/managers/ui/UIManager.h"
#include "engine/canvas/Label.h"
#include "engine/database/Database.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Screen.h"
#include "engine/preferences/Preferences.h"
#include "sample/ui/Interface.h"
#include "sample/ui/LocalData.h"
#include "sample/ui/Texts.h"
#include "tests/app/support/AppTest.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using TqGame::AOT::UI::UIManager;

namespace
{

// Loads the content folder into memory, keyed by path relative to that folder, which is the form
// StartAssets is given.
std::map<std::string, std::string> ReadContent()
{
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SAMPLE_CONTENT))
    {
        if (entry.is_regular_file())
            content[entry.path().lexically_relative(SAMPLE_CONTENT)] = File::ReadText(entry.path());
    }
    return content;
}

/// Writes its pictures to the folder that TQ_TEST_PICTURES names, if any.
void Look(const std::string& name)
{
    // Only the roster's draws are counted. The developer tools that the walk test starts take one
    // of the two.
    if (name == "roster")
    {
        EXPECT_EQ(Graphics::DrawCount(), 2) << "the roster in one draw, and the developer tools in one";
    }
    // Without the variable no screenshot is taken. The width in the name, as in roster-1280.png,
    // keeps the two screen sizes from overwriting each other.
    if (const char* folder = std::getenv("TQ_TEST_PICTURES"))
        File::WriteAtomically(Format("{0}/{1}-{2}.png", folder, name, Screen::Width()),
                              Graphics::Screenshot().EncodePng());
}

// The parameter is the screen size. The language is fixed to Chinese.
struct SamplePages : AppTest, testing::WithParamInterface<Int2>
{
    SamplePages() : AppTest(Display::Offscreen, GetParam()) { Configure(R"("language": "zh")"); }
};

using SampleTexts = AppTest;

// Opens the home page over a client.db that each test prepares. The order matters: the file's
// state first, then StartTheSample, then OpenTheHomePage, and CloseTheHomePage at the end.
struct SampleWithoutDatabase : AppTest
{
    SampleWithoutDatabase() : AppTest(Display::Offscreen) { Configure(R"("language": "zh")"); }

    /// The sample's pages and a database manager, on the data folder as the test left it.
    void StartTheSample()
    {
        StartAssets(ReadContent());
        Start<DB::DatabaseManager>();
        // Only added here; OpenTheHomePage starts it, after Configure has run.
        Add<UIManager>();
        Sample::Interface::Configure(nullptr);
    }

    void OpenTheHomePage()
    {
        Start<UIManager>();
        Await(Sample::Interface::Open());
    }

    void CloseTheHomePage()
    {
        Stop<UIManager>();
        // One frame after the stop, so the old page is gone before a new one is opened or the test
        // ends.
        Step();
    }

    /// As after a restart of the game.
    void OpenTheHomePageAnew()
    {
        // Stops the UIManager alone. The database manager goes on, and with it what this run knows
        // of the name.
        CloseTheHomePage();
        OpenTheHomePage();
    }

    /// As an earlier run would have left it.
    void StoreTheName(const std::string& name) const
    {
        DbConnection stored = DbConnection::Open(Folder() / "client.db");
        // Creates the table outright, so it can be called only once, on a file that does not have
        // it yet.
        stored.Execute("CREATE TABLE commander (id INTEGER PRIMARY KEY, name TEXT)");
        DbStatement insert = stored.Prepare("INSERT INTO commander VALUES (1, @name)");
        insert.Bind("@name", name);
        insert.Step();
    }

    /// What the file holds, as another program would read it.
    [[nodiscard]] std::optional<std::string> StoredName() const
    {
        DbConnection stored = DbConnection::Open(Folder() / "client.db");
        // Needs the table to exist, which the tests that call it ensure through StoreTheName. A
        // missing row gives no value.
        DbStatement name = stored.Prepare("SELECT name FROM commander WHERE id = 1");
        return name.Step() ? std::optional(std::get<std::string>(name.Column(0))) : std::nullopt;
    }

    static bool ShowsTheName(const std::string& name)
    {
        // Compares the end of the text, since a label may put other words before the name. Labels
        // that are not running do not count.
        return std::ranges::any_of(FindObjects<Label>(), [&](const Handle<Label>& label) {
            return label->IsRunning() && label->Text().ends_with(name);
        });
    }
};

} // namespace

TEST_P(SamplePages, CanBeWalkedThroughAndLeaveNothingBehind)
{
    StartAssets(ReadContent());
    Start<DB::DatabaseManager>();
    Add<UIManager>();
    Sample::Interface::Configure(nullptr);
    Start<UIManager>();
    // Not awaited at once: the loading mask can be seen only while the opening is still under way.
    const Task<> opening = Sample::Interface::Open();
    EXPECT_TRUE(SceneObject::Find("UILoadingMask"));
    Await(opening);

    // The developer tools as the debug switch starts them: the console collapsed at the top left, the GM button at the
    // left edge. The walk's clicks on the pages' own buttons must not land on them.
    SceneObject::Create("Console")->AddComponent<TqGame::AOT::Debugger::Debugger>();
    std::ignore = TqGame::AOT::Debugger::DebugPanel::Instance();

    const Task<> walk = Sample::Interface::Walk(Look);
    // The walk moves on only as frames run, so the test steps in tenths of a second until it is
    // done.
    StepUntil([&] { return walk.IsDone(); }, 0.1f);
    walk.Result();

    Stop<UIManager>();
    Step();
    // The developer tools were not stopped, so this also says that they hold no RectTransform of
    // their own.
    EXPECT_THAT(FindObjects<RectTransform>(), IsEmpty());
}

TEST_F(SampleWithoutDatabase, ShowsARenameForTheRestOfTheRunAndSaysOnceThatItIsNotStored)
{
    // A folder in the place of the file cannot be opened by SQLite, so every use of the database
    // fails from the start.
    std::filesystem::create_directory(Folder() / "client.db");
    StartTheSample();
    OpenTheHomePage();

    // The walk sees the new name on the home page.
    const Task<> walk = Sample::Interface::Walk([](const std::string&) {});
    StepUntil([&] { return walk.IsDone(); }, 0.1f);
    walk.Result();
    // Exactly one error for the whole walk, the rename included. Taking it empties the list, so
    // the check after reopening counts only new ones.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("client.db: unable to open database file")));

    // So does a home page opened anew.
    OpenTheHomePageAnew();
    EXPECT_TRUE(ShowsTheName(std::string(Sample::Interface::k_WalkName)))
        << "the commander's new name on the home page";
    EXPECT_THAT(TakeErrors(), IsEmpty());
    CloseTheHomePage();
}

TEST_F(SampleWithoutDatabase, KeepsShowingANameReadBeforeTheDatabaseFailedElsewhere)
{
    StoreTheName("旧名");
    StartTheSample();
    OpenTheHomePage();
    EXPECT_TRUE(ShowsTheName("旧名"));

    // Another feature's write fails, as on a full disk, and the rest of the run stores nothing.
    EXPECT_FALSE(Sample::LocalData::Use([] { return false; }));
    // The name was read before the failure, so the new page has to show it from this run's memory.
    OpenTheHomePageAnew();
    EXPECT_TRUE(ShowsTheName("旧名")) << "the name read before the failure on the home page";
    CloseTheHomePage();
}

TEST_F(SampleWithoutDatabase, ReadsTheNameOnceAMomentsLockHasPassed)
{
    StoreTheName("旧名");
    StartTheSample();
    {
        DbConnection other = DbConnection::Open(Folder() / "client.db");
        other.Execute("BEGIN EXCLUSIVE");
        // The page must open even though the name cannot be read; it just does not show it yet.
        OpenTheHomePage();
        EXPECT_FALSE(ShowsTheName("旧名"));
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("database is locked")));
    // The page stays open and nothing is clicked, so only the game's own repeated question can
    // bring the name onto the card.
    RunFor(2, 0.1f);
    EXPECT_TRUE(ShowsTheName("旧名")) << "the name read once the file was free, on the card that is open";

    OpenTheHomePageAnew();
    EXPECT_TRUE(ShowsTheName("旧名")) << "the name read once the file was free";
    CloseTheHomePage();
}

TEST_F(SampleWithoutDatabase, StoresARenameThatMetALockOnceTheLockHasPassed)
{
    StoreTheName("旧名");
    StartTheSample();
    OpenTheHomePage();
    {
        DbConnection other = DbConnection::Open(Folder() / "client.db");
        other.Execute("BEGIN EXCLUSIVE");
        // The whole walk, with its rename, runs while the file is locked and must still reach its
        // end.
        const Task<> walk = Sample::Interface::Walk([](const std::string&) {});
        StepUntil([&] { return walk.IsDone(); }, 0.1f);
        walk.Result();
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("database is locked")));
    // The lock has ended but no frame has run since, so the file still holds the old name.
    EXPECT_EQ(StoredName(), "旧名");

    RunFor(2, 0.1f);
    EXPECT_EQ(StoredName(), Sample::Interface::k_WalkName) << "with the page left open and nothing done";
    EXPECT_TRUE(ShowsTheName(std::string(Sample::Interface::k_WalkName)));
    CloseTheHomePage();
}

TEST_F(SampleWithoutDatabase, ShowsTheNameThatAnotherProgramStoredAndLeavesItInTheFile)
{
    StoreTheName("旧名");
    StartTheSample();
    OpenTheHomePage();
    ASSERT_TRUE(ShowsTheName("旧名"));

    DbConnection other = DbConnection::Open(Folder() / "client.db");
    // Outside a transaction the statement commits at once, so the open connection leaves no lock
    // behind.
    other.Execute("UPDATE commander SET name = '新名' WHERE id = 1");
    OpenTheHomePageAnew();
    EXPECT_TRUE(ShowsTheName("新名"));
    // Showing the page again must not write the name remembered from before over the newer one.
    EXPECT_EQ(StoredName(), "新名");
    CloseTheHomePage();
}

TEST_F(SampleWithoutDatabase, KeepsTheNameItShowsWhenAnotherUseSetsTheFileAsideAndStoresItInTheNewOne)
{
    StoreTheName("旧名");
    StartTheSample();
    OpenTheHomePage();
    ASSERT_TRUE(ShowsTheName("旧名"));

    // The file is damaged, and another feature's use sets it aside and begins a new one.
    Folder().Write("client.db", std::string(4096, 'x'));
    // A table of another feature, so the use that finds the damage has nothing to do with the
    // commander's name.
    const std::vector<DB::ColumnDefine> inbox = {{"id", "INTEGER", true}, {"unread", "INTEGER"}};
    EXPECT_TRUE(Sample::LocalData::Use([&] { return App::DB()->CheckTable("inbox", inbox); }));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("file is not a database"), HasSubstr("has been set aside")));

    OpenTheHomePageAnew();
    EXPECT_TRUE(ShowsTheName("旧名")) << "the name on the card";
    DbConnection stored = DbConnection::Open(Folder() / "client.db");
    DbStatement name = stored.Prepare("SELECT name FROM commander WHERE id = 1");
    // Stops here when the row is missing, because the column below can be read only after a
    // successful step.
    ASSERT_TRUE(name.Step()) << "the name in the new file";
    EXPECT_EQ(name.Column(0), DbValue(std::string("旧名")));
    CloseTheHomePage();
}

TEST_F(SampleTexts, OneSwitchMovesTheAppsLanguageAndEveryTextWithIt)
{
    // Starts in Chinese and overrides one label for English only. The file has to be written
    // before AppConfig::Load reads it.
    Folder().Write("config.ini", "[Base]\nlanguage=zh\n[Custom]\nlabel_confrim_en=Download\n");
    AppConfig::Load();
    StartAssets(ReadContent());
    std::int32_t heard = 0;
    // Kept so that the listener can be removed at the end: it refers to a local counter that must
    // not be called after the test.
    const auto listener = Sample::Texts::Changed().Add([&] { ++heard; });

    Await(Sample::Texts::SwitchLanguage());
    EXPECT_EQ(Preferences::GetString(AppConfig::LanguageCookieStr), "en");
    EXPECT_EQ(Sample::Texts::Find("ui_title"), "Frontier Camp");
    EXPECT_EQ(AppLanguage::Label_Confrim, "Download");

    // There is no Chinese entry, so the built-in text comes back rather than the English one staying.
    Await(Sample::Texts::SwitchLanguage());
    EXPECT_EQ(Preferences::GetString(AppConfig::LanguageCookieStr), "zh");
    EXPECT_EQ(Sample::Texts::Find("ui_title"), "边关营地");
    EXPECT_EQ(AppLanguage::Label_Confrim, "确定");
    // One announcement for each of the two switches.
    EXPECT_EQ(heard, 2);
    Sample::Texts::Changed().Remove(listener);
}

// One screen of 16:9 and one of 20:9, so the layout is walked at two proportions.
INSTANTIATE_TEST_SUITE_P(Screens, SamplePages, testing::Values(Int2(1280, 720), Int2(2400, 1080)));
