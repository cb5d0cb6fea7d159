/*
 * Measures two services of the app: a batch of inserts through the database manager, beside the
 * same inserts made with SQLite directly, and the tick of a red dot tree in which nothing has
 * changed. Small guard objects register the manager and quiet the log for one benchmark, and undo
 * both when it ends, even by an exception. Each benchmark also checks its result, so that work
 * which failed is not reported as fast.
 */
#include "app/managers/db/DatabaseManager.h"
#include "app/managers/reddot/ReddotManager.h"
#include "benchmarks/support/Allocations.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TempFolder.h"

#include <sqlite3.h>

namespace
{

using namespace Engine;
using namespace TqGame::AOT;
using Clock = std::chrono::steady_clock;

constexpr int k_Inserts = 10000;

/// Registers a manager for the length of a benchmark, and removes it after.
template <typename T>
class Registered
{
public:
    Registered()
    {
        ManagerBase::AddManager(nullptr, ManagerType::Of<T>());
        ManagerBase::StartManager(TypeOf<T>());
    }
    // A copy would remove the manager a second time.
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    ~Registered() { ManagerBase::RemoveManager(TypeOf<T>()); }

    T& operator*() const { return *ManagerBase::GetManager<T>(); }
    T* operator->() const { return &**this; }
};

/// Keeps only warnings and errors while it lives, as a release build would log.
struct QuietLog
{
    // The old filter is saved by the initialiser, before the body replaces it.
    QuietLog() : Before(Log::Filter()) { Log::SetFilter(LogType::Warning); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    ~QuietLog() { Log::SetFilter(Before); }
    LogType Before;
};

std::string Title(int index)
{
    return "item number " + std::to_string(index);
}

/// The least that does the same: one transaction, each statement prepared, bound, run and finalised afresh.
double InsertBare(const std::filesystem::path& file)
{
    const Clock::time_point start = Clock::now();
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Without this, every insert would be a transaction of its own with its own commit, and the
    // comparison with a batch would mean nothing.
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    for (int index = 0; index < k_Inserts; ++index)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "INSERT INTO items (id, title, score) VALUES (@Value0, @Value1, @Value2)", -1,
                           &statement, nullptr);
        const std::string title = Title(index);
        // Bind positions start at 1, and named parameters are numbered as they first appear, so
        // @Value0 is 1 and @Value2 is 3.
        sqlite3_bind_int64(statement, 1, index);
        sqlite3_bind_text(statement, 2, title.data(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(statement, 3, index * 0.5);
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw DatabaseException(sqlite3_errmsg(database));
        // SQLite does not close a connection that still has unfinalised statements.
        sqlite3_finalize(statement);
    }
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(database);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BatchOf10000Inserts(benchmark::State& state)
{
    const Testing::TempFolder data;
    Runtime runtime{{.DataFolder = data.Path()}};
    const QuietLog quiet;
    const Registered<DB::DatabaseManager> db;
    const std::vector<DB::ColumnDefine> columns = {{"id", "INTEGER", true}, {"title", "TEXT"}, {"score", "REAL"}};

    std::vector<std::shared_ptr<DB::OperationBase>> inserts;
    // Built once, outside the measured time, with the same values that InsertBare() binds: row 3
    // is 3, "item number 3" and 1.5.
    for (int index = 0; index < k_Inserts; ++index)
        inserts.push_back(std::make_shared<DB::InsertOperation>(
            "items", std::vector<std::string>{"id", "title", "score"},
            std::vector<DB::Value>{std::int64_t{index}, Title(index), index * 0.5}));

    // Both ways insert ids 0 to 9,999 into the same table, so it is emptied before each of them,
    // and neither finds the other's rows. The manager's clock does not run meanwhile.
    const auto empty = [&] { db->NonQuery("DELETE FROM items"); };
    double ours = 0;
    double bare = 0;
    db->CheckTable("items", columns);
    for (auto _ : state)
    {
        empty();
        const Clock::time_point start = Clock::now();
        if (!db->Batch(inserts))
            throw InvalidOperationException("The batch failed.");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        empty();
        // Opens a second connection to the manager's own file, so both write to the same table on
        // the same disk.
        bare += InsertBare(db->Url());
    }
    state.counters["x_bare_sqlite"] = ours / bare;
}
BENCHMARK(BatchOf10000Inserts)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

/// Shows what it holds; a leaf of the tree.
struct Leaf final : Reddot::ReddotBase
{
    void Check(bool& value, std::int32_t& count) override
    {
        value = true;
        count += 1;
    }
};

// Adds nothing of its own, so a total can only come from the leaves.
struct Group final : Reddot::ReddotBase
{
    void Check(bool&, std::int32_t&) override {}
};

void ReddotTickOver1000CleanNodes(benchmark::State& state)
{
    const QuietLog quiet;
    const Registered<Reddot::ReddotManager> reddot;
    // Ten groups of 99 leaves make 10 + 990 = 1,000 nodes below the root.
    for (int group = 0; group < 10; ++group)
    {
        const auto inner = reddot->AddReddot(std::make_shared<Group>());
        for (int leaf = 0; leaf < 99; ++leaf)
            inner->AddChild(std::make_shared<Leaf>());
    }
    IUpdatableManager& tick = *reddot;
    tick.Update(); // the first tick computes every node; the tree is clean from then on
    Benchmarks::MeasureWarm(state, [&] { tick.Update(); });
    // Each leaf counts 1, so 10 * 99 must have reached the root and still be there after all the
    // ticks.
    if (reddot->Root()->count() != 990)
        state.SkipWithError("the tree did not add up");
}
BENCHMARK(ReddotTickOver1000CleanNodes)->Unit(benchmark::kNanosecond);

} // namespace
