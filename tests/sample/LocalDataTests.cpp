/*
 * Runs LocalData against a real SQLite file that other connections lock, change or damage. ReadRow
 * and WriteRow are the callbacks that a Kept value loads and stores itself with, while Hold,
 * StoreAsAnotherProgram and Stored work on the same file through connections of their own. The
 * tests compare three things: what Apply or Use returns, what Get shows in this run, and what
 * Stored finds on disk. A lock taken with Hold has to end before Stored is asked, hence the inner
 * blocks.
 */
#include "app/managers/db/DatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/database/Database.h"
#include "sample/ui/LocalData.h"
#include "tests/app/support/AppTest.h"

#include <future>
#include <thread>

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using namespace Sample;

namespace
{

using Note = std::optional<std::string>;

// WriteRow's INSERT OR REPLACE relies on id being a key; otherwise each write would add a row.
const std::vector<DB::ColumnDefine> k_Notes = {{"id", "INTEGER", true}, {"text", "TEXT"}};

/// A feature's value, kept in a table of its own, in the row of that id.
template <std::int64_t Id>
bool ReadRow(Note& note)
{
    // False means that the file could not be looked at and leaves the note alone. A missing row is
    // a successful read that gives no value. The table is checked on every call because a file
    // begun anew does not have it yet.
    if (!App::DB()->CheckTable("notes", k_Notes))
        return false;
    const auto texts =
        App::DB()->Query<std::string>(Format("SELECT text FROM notes WHERE id = {0}", Id),
                                      [](const DB::RowReader& row) { return row.Get<std::string>("text"); });
    note = texts->empty() ? std::nullopt : std::optional(texts->front());
    return true;
}

// Reports a failure in two ways: false when the table check fails, and an exception when the
// statement itself does.
template <std::int64_t Id>
bool WriteRow(const std::string& text)
{
    if (!App::DB()->CheckTable("notes", k_Notes))
        return false;
    App::DB()->NonQuery("INSERT OR REPLACE INTO notes (id, text) VALUES (@id, @text)", {{"@id", Id}, {"@text", text}});
    return true;
}

const auto ReadNote = &ReadRow<1>;
const auto WriteNote = &WriteRow<1>;

// Ignores the value it is given, so the result is the same whatever the file holds.
LocalData::Kept<std::string>::Change Write(std::string text)
{
    return [text](const Note&) { return Note(text); };
}

// The result depends on the value it is given, which lets a test see whether a change was made to
// the file's value or to nothing.
LocalData::Kept<std::string>::Change Append(std::string text)
{
    return [text](const Note& note) { return Note(note.value_or("") + text); };
}

/// A frame's length in the game time that the tests run: the game asks again once a second whether a busy file is free.
constexpr float k_Frame = 0.1f;

// Runs the database manager on the test's own folder and adds a second way into client.db, past
// the manager, to play another program.
struct LocalDatabase : AppTest
{
    LocalDatabase() { Start<DB::DatabaseManager>(); }

    /// What the file holds, as another program would read it.
    [[nodiscard]] Note Stored(std::int64_t id = 1) const
    {
        DbConnection connection = DbConnection::Open(Folder() / "client.db");
        // Preparing a SELECT on a table that does not exist is an error in SQLite, so the schema
        // is asked first. A missing table and a missing row both come back as no value.
        DbStatement table = connection.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'notes'");
        if (!table.Step() || table.Column(0) == DbValue(std::int64_t{0}))
            return std::nullopt;
        DbStatement text = connection.Prepare("SELECT text FROM notes WHERE id = @id");
        text.Bind("@id", id);
        return text.Step() ? Note(std::get<std::string>(text.Column(0))) : std::nullopt;
    }

    /// Stores a note as another program, or another run of the game, would.
    void StoreAsAnotherProgram(const std::string& text) const
    {
        DbConnection connection = DbConnection::Open(Folder() / "client.db");
        // An UPDATE changes nothing when the row is missing, so a test must have stored row 1
        // before.
        DbStatement update = connection.Prepare("UPDATE notes SET text = @text WHERE id = 1");
        update.Bind("@text", text);
        update.Step();
    }

    /// Holds the whole file, as another program in the middle of its own transaction may, until it is destroyed.
    [[nodiscard]] DbConnection Hold() const
    {
        // The transaction lives as long as the returned connection; closing it without a commit
        // rolls back. A caller has to keep the result in a variable, or the lock is gone at once.
        DbConnection other = DbConnection::Open(Folder() / "client.db");
        other.Execute("BEGIN EXCLUSIVE");
        return other;
    }

    // Returns the lines about a busy file logged since the last call. m_Seen moves past the other
    // lines too, so no line is looked at twice.
    [[nodiscard]] Lines TakeWarnings()
    {
        Lines warnings;
        for (; m_Seen < Logged().size(); ++m_Seen)
            if (Logged()[m_Seen].find("busy") != std::string::npos)
                warnings.push_back(Logged()[m_Seen]);
        return warnings;
    }

    std::size_t m_Seen = 0;
};

} // namespace

TEST_F(LocalDatabase, ABusyFileFailsOnlyTheUseThatMetItAndTheNextOneTriesAgain)
{
    ASSERT_TRUE(LocalData::Use([] { return WriteNote("first"); }));
    {
        const DbConnection other = Hold();
        // A failure that the database manager logged, and one thrown at the caller.
        EXPECT_FALSE(LocalData::Use([] { return WriteNote("second"); }));
        // Skips the table check, so the exception comes from the statement and Use turns it into
        // false. The return below is not reached while the file is held.
        EXPECT_FALSE(LocalData::Use([] {
            App::DB()->NonQuery("INSERT OR REPLACE INTO notes (id, text) VALUES (1, 'third')");
            return true;
        }));
    }
    // One error for two failures: only the failed table check is logged as an error, while both
    // uses leave a warning, the second with the exception's text.
    EXPECT_THAT(TakeErrors(), ElementsAre("更新表结构失败: client.db: database is locked"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(EndsWith("the next one tries again."),
                                            EndsWith("the next one tries again: client.db: database is locked")));

    EXPECT_TRUE(LocalData::Use([] { return WriteNote("fourth"); }));
    EXPECT_EQ(Stored(), "fourth");
}

TEST_F(LocalDatabase, AUseWaitsOutALockThatPassesWithinAMoment)
{
    ASSERT_TRUE(LocalData::Use([] { return WriteNote("first"); }));
    // Makes sure that the lock is held before the main thread's use begins. Without it the use
    // could finish first and the test would prove nothing.
    std::promise<void> held;
    const std::jthread other([&] {
        DbConnection connection = DbConnection::Open(Folder() / "client.db");
        connection.Execute("BEGIN EXCLUSIVE");
        held.set_value();
        // A fifth of the time that a connection waits for a busy file, so the lock passes well
        // before the use would give up.
        std::this_thread::sleep_for(DbConnection::k_BusyWait / 5);
        connection.Rollback();
    });
    held.get_future().wait();

    EXPECT_TRUE(LocalData::Use([] { return WriteNote("second"); }));
    EXPECT_EQ(Stored(), "second");
}

TEST_F(LocalDatabase, AKeptValueIsStoredOnceTheFileThatMissedItIsFree)
{
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    ASSERT_TRUE(note.Apply(Write("first")));
    {
        const DbConnection other = Hold();
        EXPECT_FALSE(note.Apply(Write("second")));
    }
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    // A failed Apply still changes what this run shows; only the file lags behind.
    EXPECT_EQ(note.Get(), "second");
    EXPECT_EQ(Stored(), "first");

    EXPECT_TRUE(note.Sync());
    EXPECT_EQ(Stored(), "second");
}

TEST_F(LocalDatabase, AKeptValueChangedBeforeItCouldBeReadTakesTheChangeOntoWhatTheFileHeld)
{
    ASSERT_TRUE(LocalData::Use([] { return WriteNote("stored"); }));
    // Nothing has been read through this object when the lock begins, so both changes are made
    // without knowing the stored text.
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    {
        const DbConnection other = Hold();
        EXPECT_FALSE(note.Apply(Append(" and one")));
        EXPECT_FALSE(note.Apply(Append(" and two")));
    }
    EXPECT_THAT(TakeErrors(), SizeIs(2));
    EXPECT_EQ(note.Get(), " and one and two") << "what this run knows of it";

    // The two changes were remembered as changes and not as their result. They are made again, in
    // order, to the text now read: "stored", then " and one", then " and two".
    EXPECT_TRUE(note.Sync());
    EXPECT_EQ(note.Get(), "stored and one and two");
    EXPECT_EQ(Stored(), "stored and one and two");
}

TEST_F(LocalDatabase, AKeptValueIsStoredInTheFileBegunAnewWhenItsOwnWasSetAside)
{
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    ASSERT_TRUE(note.Apply(Write("kept")));
    // Overwrites the database with bytes that lack SQLite's header, while the manager is running.
    Folder().Write("client.db", std::string(4096, 'x'));

    // Another feature's use finds the damage.
    EXPECT_TRUE(LocalData::Use([] { return App::DB()->CheckTable("others", k_Notes); }));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("file is not a database"), HasSubstr("has been set aside")));
    // Asked before Sync, so the value must have reached the new file through the other feature's
    // use.
    EXPECT_EQ(Stored(), "kept") << "at once, with no use of its own";

    EXPECT_TRUE(note.Sync());
    EXPECT_EQ(note.Get(), "kept");
    EXPECT_EQ(Stored(), "kept");
}

TEST_F(LocalDatabase, AKeptValueBelongsToOneDatabaseManager)
{
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    ASSERT_TRUE(note.Apply(Write("first folder")));

    // The note outlives the manager it was read through. The file is removed between the two
    // managers, so a value could only come from the note's own memory, and none may.
    RemoveManagers();
    std::filesystem::remove(Folder() / "client.db");
    Start<DB::DatabaseManager>();
    EXPECT_EQ(note.Get(), std::nullopt);
    EXPECT_TRUE(note.Sync());
    EXPECT_EQ(Stored(), std::nullopt) << "nothing of the first manager's";
}

TEST_F(LocalDatabase, AChangeThatMetALockIsStoredSoonAfterTheLockHasPassedAndNotTriedWhileItLasts)
{
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    ASSERT_TRUE(note.Apply(Write("first")));
    {
        const DbConnection other = Hold();
        EXPECT_FALSE(note.Apply(Write("second")));
        // Takes the warning that Apply itself caused, so the check after the run sees only what
        // the waiting added.
        EXPECT_THAT(TakeWarnings(), SizeIs(1));
        RunFor(10, k_Frame);
        EXPECT_THAT(TakeWarnings(), IsEmpty()) << "no use that waits for the file while it is held";
    }
    // Still the one error from Apply: the frames run under the lock added none.
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(Stored(), "first");

    // Long enough for one of the once-a-second questions to fall after the lock has ended.
    RunFor(2, k_Frame);
    EXPECT_EQ(Stored(), "second") << "with no use of the feature's own";
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(LocalDatabase, AChangeThatWaitsIsStoredWhenTheAppPausesOrTheGameIsLeft)
{
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    // The names serve as the stored texts as well, so each pass has its own value and cannot
    // succeed on what the previous one left.
    const std::pair<std::string, Action<>> moments[] = {
        {"a pause",
         [] {
             Application::SetPaused(true);
             Application::SetPaused(false);
         }},
        {"the game left", [] { LocalData::StoreWaiting(); }},
    };
    for (const auto& [moment, reach] : moments)
    {
        {
            const DbConnection other = Hold();
            EXPECT_FALSE(note.Apply(Write(moment)));
        }
        EXPECT_THAT(TakeErrors(), SizeIs(1));
        // No frame runs between the failed change and the check, so the once-a-second question
        // cannot be what stores the text.
        reach();
        EXPECT_EQ(Stored(), moment) << "before a frame has run";
    }
}

TEST_F(LocalDatabase, AValueReadOnceALockHasPassedIsShownAndHeardOf)
{
    ASSERT_TRUE(LocalData::Use([] { return WriteNote("stored"); }));
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    std::int32_t heard = 0;
    note.Changed().Add([&] { ++heard; });
    {
        const DbConnection other = Hold();
        EXPECT_FALSE(note.Apply(Append(" and one")));
    }
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(note.Get(), " and one");
    // The change is announced although it was not stored, because the value shown has changed.
    EXPECT_EQ(heard, 1);

    RunFor(2, k_Frame);
    EXPECT_EQ(note.Get(), "stored and one");
    EXPECT_EQ(Stored(), "stored and one");
    // The second announcement comes when the stored text is read and the shown value becomes
    // "stored and one".
    EXPECT_EQ(heard, 2);
}

TEST_F(LocalDatabase, AUseStoresOnlyThisRunsChangesOntoWhatTheFileHoldsThen)
{
    LocalData::Kept<std::string> note(ReadNote, WriteNote);
    ASSERT_TRUE(note.Apply(Write("mine")));

    // With nothing of this run's waiting, another program's value is what a use finds, and shows.
    StoreAsAnotherProgram("theirs");
    // "mine" was stored already and is no longer waiting, so it must not be written over the other
    // program's text.
    EXPECT_TRUE(note.Sync());
    EXPECT_EQ(Stored(), "theirs");
    EXPECT_EQ(note.Get(), "theirs");

    // A change that waited for a lock is made to what the file holds once it is free.
    {
        DbConnection other = Hold();
        EXPECT_FALSE(note.Apply(Append(" and mine")));
        // Written inside the transaction that holds the lock, and after the failed Apply. Commit
        // publishes the text and frees the file; merely destroying the connection would undo it.
        other.Execute("UPDATE notes SET text = 'newer' WHERE id = 1");
        other.Commit();
    }
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_TRUE(note.Sync());
    EXPECT_EQ(Stored(), "newer and mine");
    EXPECT_EQ(note.Get(), "newer and mine");
}

TEST_F(LocalDatabase, AFileBegunAnewReceivesEveryKeptValueWholeAtOnce)
{
    // The two objects use different rows of one table, so each text can be looked up by itself.
    LocalData::Kept<std::string> first(ReadNote, WriteNote);
    LocalData::Kept<std::string> second(ReadRow<2>, WriteRow<2>);
    ASSERT_TRUE(first.Apply(Write("one")));
    ASSERT_TRUE(second.Apply(Write("two")));
    Folder().Write("client.db", std::string(4096, 'x'));

    // The second's own change finds the damage.
    EXPECT_TRUE(second.Apply(Append(" and more")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("file is not a database"), HasSubstr("has been set aside")));
    // Replaying only the waiting change on the empty new file would give " and more".
    EXPECT_EQ(Stored(2), "two and more") << "the whole value, not the change alone";
    EXPECT_EQ(Stored(1), "one") << "a value that no use of its own has met the new file with";
}
