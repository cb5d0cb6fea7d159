/*
 * Downloads into a draft beside the target, lets the caller check it, syncs it in a job and
 * renames it over the target. The set of drafts has no lock, so it relies on staying on one
 * thread.
 */
#include "engine/http/ReplaceFile.h"

#include "engine/core/ScopeExit.h"
#include "engine/core/Text.h"
#include "engine/io/File.h"
#include "engine/jobs/Jobs.h"

#include <set>

namespace Engine::Http
{
namespace
{

/// The drafts in use. Their names repeat from run to run, so those of a killed process do not pile up.
std::set<std::filesystem::path> s_Drafts;

} // namespace

Task<Response> ReplaceFile(std::string url, std::filesystem::path path, float timeout,
                           Action<const std::filesystem::path&> check)
{
    std::filesystem::path draft = path;
    // While a.bin.part is in use, a second fetch of a.bin gets a.bin.part.part.
    do
        draft += ".part";
    while (!s_Drafts.insert(draft).second);
    // Covers failure, exceptions and cancelling; after a successful rename there is nothing left
    // to remove.
    const ScopeExit discard([&] {
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        s_Drafts.erase(draft);
    });

    const Task<Response> fetch = Send({.Url = url, .Timeout = timeout, .SaveTo = draft});
    Response response = co_await fetch;
    if (!response.Succeeded())
        co_return response;
    if (check)
        check(draft);

    // Synced before the rename, so that a crash cannot leave the final name on half-written data.
    const Task<> sync = Jobs::Run([draft] { File::OpenRead(draft).Sync(); });
    co_await sync;
    std::error_code failure;
    std::filesystem::rename(draft, path, failure);
    if (failure)
    {
        response.Outcome = Result::DataProcessingError;
        response.Error = failure.message();
    }
    co_return response;
}

std::string EscapePath(std::string_view path)
{
    // A literal %2F in the input is safe from this, as Escape has made it %252F.
    return ReplaceAll(Escape(path), "%2F", "/");
}

} // namespace Engine::Http
