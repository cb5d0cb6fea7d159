#pragma once

#include "engine/packages/AssetHandle.h"
#include "engine/packages/Downloader.h"

namespace Engine
{

class SceneAsset;

/// How an operation of a package ended. Failure is an answer here, not an exception.
struct PackageResult
{
    [[nodiscard]] bool Succeeded() const { return Error.empty(); }

    std::string Error;
    std::string Version; ///< Of a version request.
};

/// A named set of assets that ships with the application and, in host mode, follows the versions of an asset host.
/// Loads go by the active manifest; what was loaded under an earlier one stays as it is.
class Package final : public TaskOwner
{
public:
    Package(std::string name, const std::string& folderName);

    [[nodiscard]] const std::string& Name() const { return m_Name; }

    /// Of the active manifest; empty without one.
    [[nodiscard]] std::string Version() const;
    [[nodiscard]] std::size_t LoadedBundleCount() const { return m_Content ? m_Content->LoadedBundleCount() : 0; }

    /// Activates the manifest that was saved last, in host mode, or else the packaged one. May be called again.
    Task<PackageResult> InitializeAsync(PackageParameters parameters);

    /// These two ask the main host, and the fallback when that gives nothing usable. The version text is taken as it
    /// stands. A manifest becomes the active one only when it has passed every check.
    Task<PackageResult> UpdatePackageVersionAsync(bool appendTimeTicks, float timeout);
    Task<PackageResult> UpdatePackageManifestAsync(std::string version, bool autoSaveVersion, float timeout);

    /// For whatever the active manifest names and the device lacks.
    [[nodiscard]] std::shared_ptr<Downloader> CreateDownloader(const DownloadOptions& options) const;

    /// Deletes the cached files that the active manifest does not need.
    Task<> ClearUnusedCacheFilesAsync() const;

    /// In the background, bundles are read and checked on other threads; otherwise the handle is done at once.
    [[nodiscard]] AssetHandle Load(const std::string& location, AssetHandle::Decoder decode, bool inBackground) const
    {
        return {m_Content, location, decode, inBackground};
    }

    template <std::derived_from<Asset> T>
    [[nodiscard]] AssetHandle LoadAssetSync(const std::string& location) const
    {
        return Load(location, AssetHandle::DecoderOf<T>(), false);
    }

    template <std::derived_from<Asset> T>
    [[nodiscard]] AssetHandle LoadAssetAsync(const std::string& location) const
    {
        return Load(location, AssetHandle::DecoderOf<T>(), true);
    }

    [[nodiscard]] std::shared_ptr<SceneHandle> LoadSceneAsync(const std::string& location, LoadSceneMode mode) const;

private:
    struct ManifestFiles;

    [[nodiscard]] std::optional<ManifestFiles> SavedManifest() const;
    [[nodiscard]] ManifestFiles PackagedManifest() const;
    Task<std::string> FetchText(std::string fileName, std::string query, bool useFallback, float timeout) const;
    Task<PackageResult> AskEitherHost(Delegate<Task<std::string>(bool useFallback)> ask) const;
    Task<std::string> ActivateRemote(std::string version, bool save, bool useFallback, float timeout);
    Task<> Activate(ManifestFiles files, bool save);

    std::string m_Name;
    PackageStorage m_Storage;
    std::shared_ptr<PackageContent> m_Content;
};

/// The packages of a run, which end with the runtime.
namespace Packages
{

/// `folderName` is the folder, among the packaged files and in the data folder, that holds one folder per package.
void Initialize(std::string folderName, std::shared_ptr<IPackageLogger> logger = nullptr);

/// The package of that name if there is one already.
std::shared_ptr<Package> Create(const std::string& name);

/// Null when there is none.
[[nodiscard]] std::shared_ptr<Package> Find(std::string_view name);
[[nodiscard]] std::shared_ptr<Package> Default();
void SetDefault(std::shared_ptr<Package> package);

/// To the logger, or without one to the engine log.
void LogError(const std::string& message);

} // namespace Packages
} // namespace Engine
