#pragma once

#include "engine/tasks/Task.h"

#include <string>
#include <vector>

namespace Engine
{
class Downloader;
class Package;
} // namespace Engine

namespace TqGame::AOT
{

using Engine::Exception;

ENGINE_EXCEPTION(AssetDownloadException, Exception);
ENGINE_EXCEPTION(AssetInitializeException, Exception);
ENGINE_EXCEPTION(AssetUpdateManifestException, Exception);
ENGINE_EXCEPTION(AssetUpdatePackageVersionException, Exception);

/// A remote file's request that ended in a connection, protocol or data error; its message names the kind.
ENGINE_EXCEPTION(WebRequestException, Exception);

/// What built a package's files. It is handed on at creation only: a device loads by what each manifest says.
enum class BuildKind
{
    BuiltinBundles,
    RawFile
};

/// Keeps the content package and the hot-update package in step with the asset host, and fetches config.ini.
class Updater final : public Engine::TaskOwner
{
public:
    /// Sets both packages up, offline unless asset update is enabled. Called again, it sets up the same objects.
    Engine::Task<> InitializeAsync();

    /// Into the data folder. A failure is only logged, and leaves the file that was there.
    Engine::Task<> DownloadAppConfig();

    /// Activates the host's manifests, and says whether anything must be fetched for them. A manifest that cannot be
    /// had is an AssetUpdateManifestException.
    Engine::Task<bool> CheckUpdateAsync();

    /// Fetches what the last check found, then clears stale files. A failure is an AssetDownloadException.
    Engine::Task<> DownloadAsync();

    // The steps of the above.
    Engine::Task<> TryDownloadRemoteFile(std::string url, std::string path, std::int32_t times);
    Engine::Task<> CreatePackageAsync(std::string packageName, BuildKind kind);
    Engine::Task<std::shared_ptr<Engine::Downloader>> CreateDownloader(std::string packageName);
    Engine::Task<std::string> UpdatePackageVersion(std::shared_ptr<Engine::Package> package);
    Engine::Task<> UpdateManifest(std::shared_ptr<Engine::Package> package, std::string version);
    void TryAppendDownloadQueue(std::shared_ptr<Engine::Downloader> downloader);
    Engine::Task<> ClearUnusedCacheFiles(std::string packageName);

    [[nodiscard]] std::int32_t TotalDownloadCount() const { return m_TotalDownloadCount; }
    [[nodiscard]] std::int64_t TotalDownloadBytes() const { return m_TotalDownloadBytes; }
    [[nodiscard]] std::int32_t CurrentDownloadCount() const;
    [[nodiscard]] std::int64_t CurrentDownloadBytes() const;

    /// The bytes that arrived since the last call; never negative.
    std::int64_t GetLastDownloadBytes();

    [[nodiscard]] float CheckUpdateProgress() const { return m_CheckUpdateProgress; }
    void SetCheckUpdateProgress(float progress) { m_CheckUpdateProgress = progress; }

private:
    // Progress is polled, so a downloader's notices need no answer.
    static void OnDownloadErrorFunction(const std::string&, const std::string&) {}
    static void OnDownloadProgressUpdateFunction(std::int32_t, std::int32_t, std::int64_t, std::int64_t) {}
    static void OnDownloadOverFunction(bool) {}
    static void OnStartDownloadFileFunction(const std::string&, std::int64_t) {}

    std::vector<std::shared_ptr<Engine::Downloader>> m_Operations;
    std::int32_t m_TotalDownloadCount = 0;
    std::int64_t m_TotalDownloadBytes = 0;
    std::int64_t m_LastDownloadBytes = 0;
    float m_CheckUpdateProgress = 0;
};

} // namespace TqGame::AOT
