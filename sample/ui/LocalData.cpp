#include "sample/ui/LocalData.h"

#include "app/managers/db/DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/database/Database.h"

namespace Sample::LocalData
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

/// The database manager whose file failed for a reason that a new file would not mend. The rest of its run does
/// without the file, since trying again at every use would only repeat the failure in the log.
std::weak_ptr<ManagerBase> s_OutOfUse;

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

} // namespace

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
    if (failure && !failure->Busy && database.SetAsideIfDamaged())
        failure = Attempt(use, database);
    if (!failure)
        return true;

    if (failure->Busy)
    {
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

} // namespace Sample::LocalData
