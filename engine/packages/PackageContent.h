#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/packages/PackageHooks.h"
#include "engine/packages/PackageManifest.h"

namespace Engine
{

/// Where the files of one package lie on the device.
struct PackageStorage
{
    [[nodiscard]] std::filesystem::path CachePath(const PackageBundle& bundle) const;

    /// A file enters the cache only once its digest has been checked, and is checked again whenever it is loaded.
    [[nodiscard]] bool IsCached(const PackageBundle& bundle) const;
    [[nodiscard]] bool IsPackaged(const PackageBundle& bundle) const;

    std::string PackagedFolder; ///< With a closing slash.
    std::filesystem::path CacheFolder;
    PackageParameters Hooks;
};

/// The assets of one version of a package. A bundle is in memory for as long as anyone holds it; one that an asset
/// needs beyond that is loaded for the moment. A cached file that proves damaged is deleted, to be fetched again.
class PackageContent final : public AssetSource, public TaskOwner
{
public:
    PackageContent(std::shared_ptr<const PackageManifest> manifest, PackageStorage storage);
    ~PackageContent() override { CancelTasks(); }

    [[nodiscard]] const PackageManifest& Manifest() const { return *m_Manifest; }
    [[nodiscard]] std::size_t LoadedBundleCount() const;

    /// For bundles of its own manifest.
    [[nodiscard]] AssetBundle::Shared LoadBundle(const PackageBundle& bundle);
    Task<AssetBundle::Shared> LoadBundleAsync(const PackageBundle& bundle);

private:
    struct Slot
    {
        std::weak_ptr<const AssetBundle> Loaded;
        std::optional<Task<AssetBundle::Shared>> Loading;
    };

    Bytes ReadFile(const std::string& path) override;

    Task<AssetBundle::Shared> LoadIntoSlot(const PackageBundle* bundle);
    [[nodiscard]] AssetBundle::Shared Open(const PackageBundle& bundle) const;
    Task<AssetBundle::Shared> OpenAsync(const PackageBundle* bundle) const;
    [[nodiscard]] DecryptFileInfo Locate(const PackageBundle& bundle) const;
    [[nodiscard]] IDecryptionServices& Decryption() const;
    [[noreturn]] void Evict(const PackageBundle& bundle, const InvalidDataException& damage) const;

    std::shared_ptr<const PackageManifest> m_Manifest;
    PackageStorage m_Storage;
    std::unordered_map<const PackageBundle*, Slot> m_Slots;
};

} // namespace Engine
