#include "sample/ui/LocalData.h"

#include "app/managers/db/DatabaseManager.h"
#include "engine/core/Log.h"

namespace Sample::LocalData
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

/// The database manager whose file failed for a reason that a new file would not mend. The rest of its run does
/// without the file, since trying again at every use would only repeat the failure in the log.
std::weak_ptr<ManagerBase> s_OutOfUse;

std::shared_ptr<ManagerBase> Database()
{
    return ManagerBase::Find(TypeOf<DB::DatabaseManager>());
}

/// The failure's message; none when `use` gave false, which the database manager has already logged as an error.
std::optional<std::string> Attempt(const Delegate<bool()>& use)
{
    try
    {
        return use() ? std::optional<std::string>() : std::string();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

} // namespace

bool Use(const Delegate<bool()>& use)
{
    const std::shared_ptr<ManagerBase> database = Database();
    if (!database || database == s_OutOfUse.lock())
        return false;
    std::optional<std::string> failure = Attempt(use);
    if (failure && static_cast<DB::DatabaseManager&>(*database).SetAsideIfDamaged())
        failure = Attempt(use);
    if (!failure)
        return true;

    s_OutOfUse = database;
    if (failure->empty())
        Log::Warning("The local database cannot be used, so this run stores nothing in it.");
    else
        Log::Error("The local database cannot be used, so this run stores nothing in it: {0}", *failure);
    return false;
}

} // namespace Sample::LocalData
