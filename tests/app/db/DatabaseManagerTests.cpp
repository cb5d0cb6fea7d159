/*
 * Runs DatabaseManager on a real SQLite file in the test's folder. CheckTable creates or migrates
 * a table, Batch writes operations as one unit, and Query, Scalar and NonQuery handle single
 * statements; the tests then read the rows back to see what reached the file. Two special
 * operations break a batch from inside, by an exception or by ending the process. FileStates
 * repeats one test over several states of the file, and the death test at the end uses child
 * processes to fill the disk or die in mid-batch.
 */
#include "app/managers/db/DatabaseManager.h"
#include "tests/app/support/AppTest.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::DB;

namespace
{

using Row = std::pair<std::int64_t, std::string>;
using Columns = std::vector<ColumnDefine>;

// The third field puts a column into the primary key, as the logged CREATE TABLE statement shows.
const Columns k_Items = {{"id", "INTEGER", true}, {"title", "TEXT"}};

/// Stops a statement that it is part of by throwing.
struct FailingOperation final : OperationBase
{
    // This is not a database exception, so it shows that a batch is undone for other failures too.
    void Execute(DbConnection&) const override { throw InvalidOperationException("the disk went away"); }
};

/// Ends the process in the middle of its batch, as a crash or a kill would.
struct KillingOperation final : OperationBase
{
    // SIGKILL cannot be caught, so no destructor and no rollback runs in the process.
    void Execute(DbConnection&) const override { std::raise(SIGKILL); }
};

struct Database : AppTest
{
    Database() : Db(Start<DatabaseManager>()) {}

    // Needs a table with the columns id and title. A title that is not text, such as NULL, comes
    // back as "<null>", because std::get would throw on it.
    std::vector<Row> Rows(const std::string& table = "items")
    {
        return *Db.Query<Row>("SELECT id, title FROM " + table + " ORDER BY id", [](const RowReader& row) {
            const Value title = row["title"];
            return Row{row.Get<std::int64_t>("id"),
                       std::holds_alternative<std::string>(title) ? std::get<std::string>(title) : "<null>"};
        });
    }

    std::int64_t Count(const std::string& sql)
    {
        return Db.Scalar<std::int64_t>(sql, [](const Value& value) { return std::get<std::int64_t>(value); });
    }

    void Insert(std::int64_t id, std::string title)
    {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(Db.Batch(InsertOperation("items", {"id", "title"}, {id, std::move(title)})));
    }

    DatabaseManager& Db;
};

} // namespace

TEST_F(Database, CreatesAMissingTableAndLeavesAnUnchangedOneAlone)
{
    EXPECT_EQ(Db.Url(), Folder() / "client.db");
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    EXPECT_THAT(Logged(),
                Contains("创建表[items], sql语句: CREATE TABLE items (id INTEGER, title TEXT, PRIMARY KEY (id))"));
    Insert(1, "sword");

    // SQLite reports types in its own spelling; a bare type that only differs in case or constraints is the same.
    ASSERT_TRUE(Db.CheckTable("items", Columns{{"id", "integer", true}, {"title", "text"}}));
    ASSERT_TRUE(Db.CheckTable("pairs", Columns{{"a", "INTEGER DEFAULT 0", true}, {"b", "TEXT NOT NULL", true}}));
    // The repeat is the real check: the definition is compared with what SQLite reports, and the
    // DEFAULT and NOT NULL parts and the key of two columns must not pass for a change.
    ASSERT_TRUE(Db.CheckTable("pairs", Columns{{"a", "INTEGER DEFAULT 0", true}, {"b", "TEXT NOT NULL", true}}));
    EXPECT_THAT(Logged(), Contains("[items]结构未改变, 无需更新"));
    EXPECT_THAT(Logged(), Contains("[pairs]结构未改变, 无需更新"));
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "sword"}));
}

TEST_F(Database, MigratesAChangedTableWithItsRowsIntact)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");
    Insert(2, "shield");

    ASSERT_TRUE(Db.CheckTable("items", Columns{{"id", "INTEGER", true}, {"title", "TEXT"}, {"weight", "REAL"}}));
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "sword"}, Row{2, "shield"}));
    // Only id and title exist in both definitions and are copied, so the new column is NULL in
    // both rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM items WHERE weight IS NULL"), 2);
    // No table of this name may remain once the rows have been moved.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'obsolete_items'"), 0);
    EXPECT_THAT(Logged(), Contains("迁移旧表数据, 迁移列为: [id,title]"));

    // A type that really changed comes back empty; the other columns keep their data.
    ASSERT_TRUE(Db.CheckTable("items", Columns{{"id", "INTEGER", true}, {"title", "BLOB"}, {"weight", "REAL"}}));
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "<null>"}, Row{2, "<null>"}));
}

TEST_F(Database, ReportsAFailedCheckAndKeepsTheOldTable)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");
    // The new definition has no column in common with the old one, so there is nothing to carry
    // over and the check fails. Reading the row by id and title afterwards proves that the old
    // table is still in place.
    EXPECT_FALSE(Db.CheckTable("items", Columns{{"other", "TEXT"}}));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("更新表结构失败: ")));
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "sword"}));
}

TEST_F(Database, WritesABatchWhollyOrNotAtAll)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");

    // The first insert is sound and the second has a value too many. Row 2 must be gone as well,
    // since the batch stands or falls as one.
    EXPECT_FALSE(Db.Batch(InsertOperation("items", {"id", "title"}, {std::int64_t{2}, "bow"}),
                          InsertOperation("items", {"id", "title"}, {std::int64_t{3}, "axe", "extra"})));
    EXPECT_FALSE(Db.Batch(InsertOperation("items", {"id", "title"}, {std::int64_t{4}, "bow"}), FailingOperation()));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("3 values for 2 columns"), HasSubstr("the disk went away")));
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "sword"}));
    // A batch without operations counts as a success.
    EXPECT_TRUE(Db.Batch(std::span<const OperationBase* const>()));
}

TEST_F(Database, UpdatesOnlyAsManyColumnsAsItHasValuesAndDeletesByKey)
{
    ASSERT_TRUE(Db.CheckTable("items", Columns{{"id", "INTEGER", true}, {"title", "TEXT"}, {"note", "TEXT"}}));
    ASSERT_TRUE(Db.Batch(InsertOperation("items", {"id", "title", "note"}, {std::int64_t{1}, "a", "kept"}),
                         InsertOperation("items", {"id", "title", "note"}, {std::int64_t{2}, "b", "gone"})));
    // Three columns are named but two values given, so the statement sets id and title and leaves
    // note alone. The key is bound separately as @Id, which lets the same statement assign the id
    // column.
    ASSERT_TRUE(
        Db.Batch(UpdateOperation("items", "id", std::int64_t{1}, {"id", "title", "note"}, {std::int64_t{1}, "renamed"}),
                 DeleteOperation("items", "id", std::int64_t{2})));
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "renamed"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM items WHERE note = 'kept'"), 1);
    EXPECT_THAT(Logged(),
                Contains("[items]更新数据, sql语句: UPDATE items SET id = @value0, title = @value1 WHERE id = @Id"));
}

TEST_F(Database, BindsTheValuesOfASingleStatementAndAsksForAConversion)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    // A value that looks like SQL stays a value.
    Db.NonQuery("INSERT INTO items (id, title) VALUES (@id, @title)",
                {{"@id", std::int64_t{7}}, {"@title", "x'); DROP TABLE items; --"}});
    EXPECT_THAT(Rows(), ElementsAre(Row{7, "x'); DROP TABLE items; --"}));
    // The bound value must not turn up in the log, whatever is logged about the statement.
    EXPECT_THAT(Logged(), Not(Contains(HasSubstr("DROP TABLE"))));

    // Without a conversion, Query gives an empty result and Scalar a zero, though the table holds
    // a row with the id 7.
    EXPECT_FALSE(Db.Query<int>("SELECT id FROM items", nullptr));
    EXPECT_EQ(Db.Scalar<int>("SELECT id FROM items", nullptr), 0);
    // No row has the id 8. The conversion is still called, with an empty value, and decides what
    // that means.
    EXPECT_EQ(Db.Scalar<bool>("SELECT id FROM items WHERE id = 8",
                              [](const Value& value) { return std::holds_alternative<std::monostate>(value); }),
              true);
    // A single statement passes its failure on as an exception, whereas Batch and CheckTable log
    // it and return false.
    EXPECT_THAT([&] { Db.NonQuery("INSERT INTO nowhere VALUES (1)"); },
                ThrowsWith<DatabaseException>("client.db: no such table: nowhere"));
}

TEST_F(Database, KeepsTheFileAcrossARestart)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");
    RemoveManagers();
    Restart();
    // The read goes through a manager started after the restart, so the row can only have come
    // from the file.
    auto& again = Start<DatabaseManager>();
    EXPECT_EQ(
        again.Scalar<std::string>("SELECT title FROM items", [](const Value& v) { return std::get<std::string>(v); }),
        "sword");
}

TEST_F(Database, TellsWhetherAnotherConnectionHoldsTheFileForAWriteAndWhetherItHasLetGo)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");
    EXPECT_FALSE(Db.IsBusy());
    for (const std::string_view hold : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE", "BEGIN"})
    {
        // Lives for one round of the loop: its end closes the connection and releases the hold
        // before the next round. The statement is declared after it and is therefore destroyed
        // first.
        DbConnection other = DbConnection::Open(Db.Url());
        other.Execute(hold);
        DbStatement reading =
            other.Prepare("SELECT title FROM items"); // a plain transaction holds the file as it reads
        ASSERT_TRUE(reading.Step());
        // A mere reader counts as busy too, as the plain BEGIN shows.
        EXPECT_TRUE(Db.IsBusy()) << hold;
    }
    EXPECT_FALSE(Db.IsBusy());
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "sword"})) << "the question changes nothing";

    // A damaged file is not busy: only a use of it can tell what it is.
    Folder().Write("client.db", std::string(4096, 'x'));
    EXPECT_FALSE(Db.IsBusy());
}

TEST_F(Database, ACorruptFileIsAClearErrorAndStays)
{
    const std::string junk(4096, 'x');
    Folder().Write("client.db", junk);
    EXPECT_FALSE(Db.CheckTable("items", k_Items));
    EXPECT_THAT(TakeErrors(), ElementsAre("更新表结构失败: client.db: file is not a database"));
    // CheckTable turns the damage into false and a log line, while a query throws. Neither may
    // alter the file, so its bytes are compared at the end.
    EXPECT_THAT([&] { std::ignore = Rows(); },
                ThrowsWith<DatabaseDamagedException>("client.db: file is not a database"));
    EXPECT_EQ(File::ReadText(Db.Url()), junk);
}

namespace
{

/// A state that a player's device may leave the file in, made from a sound file of three pages.
struct FileState
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    std::string Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*Make)(const std::filesystem::path& file);
    // Tells whether the file is expected to be set aside. An empty or missing file is no damage,
    // and neither is a directory in its place.
    bool Damaged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FileState.
void PrintTo(const FileState& state, std::ostream* out)
{
    *out << state.Name;
}

void Overwrite(const std::filesystem::path& file, std::uintmax_t offset, std::string_view bytes)
{
    // Opening for both reading and writing keeps the existing content; writing alone would empty
    // the file first.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr std::size_t k_Page = 4096;

// The sound file has 12288 bytes, so the cut leaves 6144, one page and a half. The overwrite at
// offset 4096 spares the first page with its header, and the damage shows only when the content is
// examined.
const FileState k_FileStates[] = {
    {"NotADatabase", [](const auto& file) { Overwrite(file, 0, std::string(k_Page, 'x')); }, true},
    {"AllZeros", [](const auto& file) { Overwrite(file, 0, std::string(3 * k_Page, '\0')); }, true},
    {"CutToHalf", [](const auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); },
     true},
    {"OneDamagedPage", [](const auto& file) { Overwrite(file, k_Page, std::string(k_Page, '\xa5')); }, true},
    {"Sound", [](const auto&) {}, false},
    {"Empty", [](const auto& file) { std::filesystem::resize_file(file, 0); }, false},
    {"Missing", [](const auto& file) { std::filesystem::remove(file); }, false},
    {"ADirectory",
     [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     },
     false},
};

struct FileStates : Database, testing::WithParamInterface<FileState>
{
};

} // namespace

TEST_P(FileStates, OnlyADamagedFileIsSetAsideAndANewOneBegun)
{
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");
    // The second table brings the file to three pages: one for the schema and one for each table.
    ASSERT_TRUE(Db.CheckTable("others", k_Items));
    ASSERT_EQ(std::filesystem::file_size(Db.Url()), 3 * k_Page);
    GetParam().Make(Db.Url());
    // A missing file or a directory has no bytes to compare, so the text stays empty for them.
    const std::string before = std::filesystem::is_regular_file(Db.Url()) ? File::ReadText(Db.Url()) : "";
    const std::filesystem::path aside = Db.Url().string() + ".damaged";

    if (!GetParam().Damaged)
    {
        EXPECT_FALSE(Db.SetAsideIfDamaged());
        EXPECT_THAT(TakeErrors(), IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(aside));
        if (std::filesystem::is_regular_file(Db.Url()))
        {
            EXPECT_EQ(File::ReadText(Db.Url()), before);
        }
        return;
    }
    EXPECT_TRUE(Db.SetAsideIfDamaged());
    EXPECT_THAT(TakeErrors(), ElementsAre("The local database is damaged, and has been set aside: " + aside.string()));
    EXPECT_EQ(File::ReadText(aside), before);
    // The new file starts without tables, so items must be created again. Finding the bow alone
    // shows that nothing was carried over from the damaged file.
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(2, "bow");
    EXPECT_THAT(Rows(), ElementsAre(Row{2, "bow"}));

    // Each later damage is set aside beside the copies before it, which keep what they held.
    for (const std::string suffix : {".damaged.2", ".damaged.3"})
    {
        // The file now holds a single table and thus two pages, and the change must damage it all
        // the same: the cut, for instance, leaves 4096 of 8192 bytes.
        GetParam().Make(Db.Url());
        const std::string damaged = File::ReadText(Db.Url());
        EXPECT_TRUE(Db.SetAsideIfDamaged());
        EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith(suffix)));
        EXPECT_EQ(File::ReadText(Db.Url().string() + suffix), damaged);
        ASSERT_TRUE(Db.CheckTable("items", k_Items));
        Insert(3, "axe");
    }
    // The first copy must be untouched by the two that followed.
    EXPECT_EQ(File::ReadText(aside), before);
}

INSTANTIATE_TEST_SUITE_P(Database, FileStates, testing::ValuesIn(k_FileStates),
                         [](const auto& info) { return info.param.Name; });

using DatabaseDeathTest = Database;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which matters because
// forking is unreliable once threads are running.
TEST_F(DatabaseDeathTest, AFullDiskOrAKillInMidBatchLeavesTheEarlierRowsAndASoundFile)
{
    // Each child is a fork that writes to this fixture's file, which this process then reads. A child that ran the
    // fixture again would write to a file of its own, and leave it behind.
    GTEST_FLAG_SET(death_test_style, "fast");
    ASSERT_TRUE(Db.CheckTable("items", k_Items));
    Insert(1, "sword");

    std::vector<std::shared_ptr<OperationBase>> many;
    // 4998 rows of 200 characters come to about a megabyte, far more than the 64 KiB the file may
    // reach in the first child.
    for (std::int64_t id = 2; id < 5000; ++id)
        many.push_back(std::make_shared<InsertOperation>("items", std::vector<std::string>{"id", "title"},
                                                         std::vector<Value>{id, std::string(200, 'w')}));

    // The disk is full once the file would grow by a few pages: no file may grow beyond its size plus that.
    const auto fillTheDisk = [&] {
        // Going over the limit raises SIGXFSZ, which would end the process. Ignored, it turns into
        // a failed write that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = 64 * 1024;
        limit.rlim_max = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        Log::SetFilter(LogType::Error);
        // EXPECT_EXIT matches its pattern against the child's standard error, so the logged
        // failure has to be echoed.
        Log::SetEcho(true);
        // Exit code 0 means that the batch failed as it should. _exit skips destructors and exit
        // handlers, so the child does not clean up what the parent still uses.
        _exit(Db.Batch(many) ? 1 : 0);
    };
    EXPECT_EXIT(fillTheDisk(), testing::ExitedWithCode(0), "更新表结构失败: .*(full|disk|I/O)");

    // A hundred inserts, ids 2 to 101, run before the kill, so the process dies with a transaction
    // under way.
    many.insert(many.begin() + 100, std::make_shared<KillingOperation>());
    EXPECT_EXIT(std::ignore = Db.Batch(many), testing::KilledBySignal(SIGKILL), "");

    // The limit and the kill touched the children alone; this process reads the file they left and
    // must find none of their rows.
    EXPECT_THAT(Rows(), ElementsAre(Row{1, "sword"}));
    EXPECT_EQ(Db.Scalar<std::string>("PRAGMA integrity_check", [](const Value& v) { return std::get<std::string>(v); }),
              "ok");
    // A further write shows that the dead child left no lock behind.
    Insert(2, "bow");
    EXPECT_EQ(Rows().size(), 2u);
}
