#include "sample/ui/LocalData.h"

#include "app/managers/db/DatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/database/Database.h"
#include "engine/tasks/Wait.h"

namespace Sample::LocalData
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

/// The database manager whose file failed for a reason that a new file would not mend. The rest of its run does
/// without the file, since trying again at every use would only repeat the failure in the log.
std::weak_ptr<ManagerBase> s_OutOfUse;

/// How often a file that was busy is asked whether it is free, in real seconds. The question does not wait, so a lock
/// that lasts does not hold the frames up.
constexpr float k_RetrySeconds = 1;

/// Stores what waits, once the file is free; its database manager owns it.
Task<> s_Retry;

/// Every kept value, from its making to its end.
std::vector<KeptBase*>& Listed()
{
    static std::vector<KeptBase*> s_Listed;
    return s_Listed;
}

bool AnyWaiting()
{
    return std::ranges::any_of(Listed(), [](KeptBase* kept) { return kept->Waiting(); });
}

/// Why a use failed.
struct Failure
{
    std::string Message; ///< Empty when the use gave false with no failure of the database behind it.
    bool Busy = false;   ///< Another connection held the file: a passing state.
    bool Logged = false; ///< The database manager has logged it as an error, giving false.
};

Failure Describe(const std::exception_ptr& error, bool logged)
{
    try
    {
        if (error)
            std::rethrow_exception(error);
    }
    catch (const DatabaseBusyException& busy)
    {
        return {busy.what(), true, logged};
    }
    catch (const std::exception& other)
    {
        return {other.what(), false, logged};
    }
    return {{}, false, logged};
}

/// Nothing when `use` succeeded.
std::optional<Failure> Attempt(const Delegate<bool()>& use, const DB::DatabaseManager& database)
{
    try
    {
        if (use())
            return std::nullopt;
        return Describe(database.LastFailure(), true);
    }
    catch (const std::exception&)
    {
        return Describe(std::current_exception(), false);
    }
}

/// Ends when nothing waits any more, or when the database has gone or is out of use.
Task<> StoreOnceFree(std::weak_ptr<ManagerBase> owner)
{
    while (true)
    {
        co_await WaitRealSeconds(k_RetrySeconds);
        const std::shared_ptr<ManagerBase> manager = Database();
        if (!manager || manager != owner.lock() || manager == s_OutOfUse.lock() || !AnyWaiting())
            co_return;
        if (!static_cast<const DB::DatabaseManager&>(*manager).IsBusy() && StoreWaiting())
            co_return;
    }
}

/// The last moment a phone's app is sure of: it may be ended in the background without a word.
void StoreBeforeAPause(bool paused)
{
    if (paused)
        StoreWaiting();
}

void KeepTrying(const std::shared_ptr<ManagerBase>& manager)
{
    if (!s_Retry.IsDone())
        return;
    s_Retry = manager->Own(StoreOnceFree(manager));
    Application::PauseChanged().Remove(&StoreBeforeAPause);
    Application::PauseChanged().Add(&StoreBeforeAPause);
}

/// The file holds nothing any more: what the kept values show waits whole, and is stored at once.
void BeginAnew()
{
    for (std::size_t index = 0; index < Listed().size(); ++index)
        Listed()[index]->BeginAnew();
}

} // namespace

KeptBase::KeptBase()
{
    Listed().push_back(this);
}

KeptBase::~KeptBase()
{
    std::erase(Listed(), this);
}

std::shared_ptr<ManagerBase> Database()
{
    return ManagerBase::Find(TypeOf<DB::DatabaseManager>());
}

bool Use(const Delegate<bool()>& use)
{
    const std::shared_ptr<ManagerBase> manager = Database();
    if (!manager || manager == s_OutOfUse.lock())
        return false;
    auto& database = static_cast<DB::DatabaseManager&>(*manager);
    std::optional<Failure> failure = Attempt(use, database);
    const bool begunAnew = failure && !failure->Busy && database.SetAsideIfDamaged();
    if (begunAnew)
    {
        BeginAnew();
        failure = Attempt(use, database);
    }
    if (!failure)
    {
        if (begunAnew)
            StoreWaiting();
        return true;
    }

    if (failure->Busy)
    {
        KeepTrying(manager);
        if (failure->Logged)
            Log::Warning("The local database is busy, so this use of it has failed; the next one tries again.");
        else
            Log::Warning("The local database is busy, so this use of it has failed; the next one tries again: {0}",
                         failure->Message);
        return false;
    }
    s_OutOfUse = manager;
    if (failure->Logged)
        Log::Warning("The local database cannot be used, so this run stores nothing in it.");
    else
        Log::Error("The local database cannot be used, so this run stores nothing in it: {0}", failure->Message);
    return false;
}

bool StoreWaiting()
{
    for (std::size_t index = 0; index < Listed().size(); ++index)
    {
        if (Listed()[index]->Waiting() && !Listed()[index]->Sync())
            return false;
    }
    return true;
}

} // namespace Sample::LocalData
