/*
 * Downloads the bundles of a manifest that the device lacks, through one or more coroutine lanes
 * that share a single queue index. Begin starts Run once; Run waits for the lanes, and each lane
 * passes its files to Fetch, which repeats Attempt on alternating hosts. The first text stored in
 * m_Error keeps the lanes from taking further files. Run and Cancel both end in Finish, which
 * reports the outcome and completes the task that Begin hands out.
 */
#include "engine/packages/Downloader.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/http/ReplaceFile.h"
#include "engine/tasks/Wait.h"

namespace Engine
{
namespace
{

template <typename Callback, typename... Args>
void Notify(const Callback& callback, const Args&... args)
{
    if (callback)
        Log::Guard([&] { callback(args...); });
}

} // namespace

Downloader::Downloader(const PackageManifest& manifest, PackageStorage storage, DownloadOptions options)
    : m_Storage(std::move(storage)), m_Options(options)
{
    // Bundles with the same CacheGUID share one cache file, so only the first is queued and
    // counted. Without a remote nothing is queued, and the download succeeds with zero files.
    std::unordered_set<std::string_view> listed;
    for (const PackageBundle& bundle : manifest.BundleList)
    {
        const bool missing = m_Storage.Hooks.Remote && !m_Storage.IsCached(bundle) && !m_Storage.IsPackaged(bundle);
        if (missing && listed.insert(bundle.CacheGUID()).second)
        {
            m_Files.push_back(bundle);
            m_TotalBytes += bundle.FileSize;
        }
    }
}

std::int64_t Downloader::CurrentDownloadBytes() const
{
    // With 300 bytes finished and two attempts at 50 and 20, this gives 370.
    std::int64_t bytes = m_DoneBytes;
    for (const Counter& counter : m_UnderWay)
        bytes += *counter;
    return bytes;
}

Task<> Downloader::Begin()
{
    if (!std::exchange(m_Begun, true))
        Run().Forget();
    return m_Over.GetTask();
}

void Downloader::Cancel()
{
    if (m_Over.IsDone())
        return;
    m_Begun = true;
    m_Error = "The download was cancelled.";
    CancelTasks();
    Finish();
}

Task<> Downloader::Run()
{
    std::vector<Task<>> lanes;
    // A MaxParallel of 0 or less still gives one lane. Lanes beyond the number of files find the
    // queue empty and end.
    for (std::int32_t lane = 0; lane < std::max(m_Options.MaxParallel, 1); ++lane)
        lanes.push_back(FetchRemaining());
    const Task<> all = WhenAll(std::move(lanes));
    try
    {
        co_await all;
    }
    catch (const std::exception& failure)
    {
        m_Error = failure.what();
    }
    Finish();
}

Task<> Downloader::FetchRemaining()
{
    // The index advances before the lane suspends, so no two lanes get the same file. The pointer
    // stays valid because m_Files does not change after construction.
    while (m_Error.empty() && m_Next < m_Files.size())
        co_await Fetch(&m_Files[m_Next++]);
}

Task<> Downloader::Fetch(const PackageBundle* file)
{
    Notify(OnStartFile, file->FileName(), file->FileSize);
    bool useFallback = m_PreferFallback;
    std::string error = co_await Attempt(file, useFallback);
    // With Retries = 2 and the main host first, the order is main, fallback, main. An error from
    // another lane ends the retries early.
    for (std::int32_t retry = 0; !error.empty() && m_Error.empty() && retry < m_Options.Retries; ++retry)
    {
        useFallback = !useFallback;
        error = co_await Attempt(file, useFallback);
        m_PreferFallback = error.empty() ? useFallback : m_PreferFallback;
    }

    if (error.empty())
    {
        // Attempt has already removed its counter here, so these bytes are not counted twice.
        ++m_DoneCount;
        m_DoneBytes += file->FileSize;
        Notify(OnProgress, TotalDownloadCount(), m_DoneCount, m_TotalBytes, CurrentDownloadBytes());
    }
    else if (m_Error.empty())
    {
        // Only the first failing file sets the error and raises OnError.
        m_Error = file->BundleName + ": " + error;
        Notify(OnError, file->FileName(), error);
    }
}

Task<std::string> Downloader::Attempt(const PackageBundle* file, bool useFallback)
{
    // A list, because erasing one counter leaves the iterators of the other attempts valid.
    const auto counter = m_UnderWay.insert(m_UnderWay.end(), std::make_shared<std::atomic<std::int64_t>>());
    const ScopeExit ended([&] { m_UnderWay.erase(counter); });

    const IRemoteServices& remote = *m_Storage.Hooks.Remote;
    const std::string name = Http::EscapePath(file->FileName());
    const std::filesystem::path path = m_Storage.CachePath(*file);
    const std::filesystem::path draft = path.string() + ".part";
    const Task<Http::Response> fetch =
        Http::Send({.Url = useFallback ? remote.GetRemoteFallbackURL(name) : remote.GetRemoteMainURL(name),
                    .IdleTimeout = m_Options.Timeout,
                    .SaveTo = draft,
                    .MaxBytes = file->FileSize,
                    .DigestBody = DigestKind::Sha256,
                    .Received = *counter});
    const Http::Response response = co_await fetch;
    if (!response.Succeeded())
        co_return response.Error;

    std::error_code failure;
    if (response.BodyDigest.ToHex() != file->FileHash)
    {
        std::filesystem::remove(draft, failure);
        co_return "The file's SHA-256 is not the manifest's.";
    }
    // The file gets its cache name only after the digest matched, so a partial file never lies
    // under the name that IsCached looks for.
    std::filesystem::rename(draft, path, failure);
    co_return failure ? failure.message() : std::string();
}

void Downloader::Finish()
{
    const TaskSource<> over = m_Over; // whoever hears of the end may destroy the downloader
    Notify(OnOver, Succeeded());
    over.SetResult();
}

} // namespace Engine
