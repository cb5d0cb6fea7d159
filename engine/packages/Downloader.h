#pragma once

#include "engine/core/Delegate.h"
#include "engine/packages/PackageContent.h"

#include <atomic>
#include <list>

namespace Engine
{

struct DownloadOptions
{
    std::int32_t MaxParallel = 1;
    std::int32_t Retries = 0; ///< For each file. Attempts take turns between the main host and the fallback.
    float Timeout = 60;       ///< Seconds in which nothing of a file arrives.
};

/// Fetches the files of a manifest that are neither packaged nor cached. Each is streamed to the disk and enters the
/// cache when its digest is the manifest's, so whatever was finished survives a failure or a killed process.
class Downloader final : public TaskOwner
{
public:
    Downloader(const PackageManifest& manifest, PackageStorage storage, DownloadOptions options);
    ~Downloader() { CancelTasks(); }

    [[nodiscard]] std::int32_t TotalDownloadCount() const { return static_cast<std::int32_t>(m_Files.size()); }
    [[nodiscard]] std::int64_t TotalDownloadBytes() const { return m_TotalBytes; }
    [[nodiscard]] std::int32_t CurrentDownloadCount() const { return m_DoneCount; }

    /// Includes the files that are under way, so it falls when an attempt fails.
    [[nodiscard]] std::int64_t CurrentDownloadBytes() const;

    /// Starts it, the first time. The task succeeds however the download ends.
    Task<> Begin();
    void Cancel();

    [[nodiscard]] bool Succeeded() const { return m_Error.empty() && m_DoneCount == TotalDownloadCount(); }
    [[nodiscard]] const std::string& Error() const { return m_Error; }

    Action<const std::string& /*fileName*/, const std::string& /*error*/> OnError;
    Action<std::int32_t /*totalCount*/, std::int32_t /*count*/, std::int64_t /*totalBytes*/, std::int64_t /*bytes*/>
        OnProgress;
    Action<bool /*succeeded*/> OnOver;
    Action<const std::string& /*fileName*/, std::int64_t /*size*/> OnStartFile;

private:
    using Counter = std::shared_ptr<std::atomic<std::int64_t>>;

    Task<> Run();
    Task<> FetchRemaining();
    Task<> Fetch(const PackageBundle* file);

    /// The error; empty on success.
    Task<std::string> Attempt(const PackageBundle* file, bool useFallback);
    void Finish();

    PackageStorage m_Storage;
    DownloadOptions m_Options;
    std::vector<PackageBundle> m_Files;
    std::size_t m_Next = 0;
    std::int64_t m_TotalBytes = 0;
    std::int64_t m_DoneBytes = 0;
    std::int32_t m_DoneCount = 0;
    std::list<Counter> m_UnderWay;
    bool m_PreferFallback = false; ///< The host that last had to step in is asked first.
    std::string m_Error;

    bool m_Begun = false;
    TaskSource<> m_Over;
};

} // namespace Engine
