#pragma once

#include "engine/core/Type.h"
#include "engine/io/BufferReader.h"

#include <unordered_set>

namespace Engine
{

class PackageManifest;

using TagList = std::span<const std::string>;

struct PackageAsset
{
    /// Whether it has any of them.
    [[nodiscard]] bool HasTag(TagList tags) const;

    std::string Address;
    std::string AssetPath;
    std::string AssetGUID;
    std::vector<std::string> AssetTags;
    std::int32_t BundleID = 0;
};

/// One file of a package.
class PackageBundle
{
public:
    enum class EFileNameStyle : std::int32_t
    {
        HashName,
        BundleName,
        BundleName_HashName
    };

    [[nodiscard]] static std::string GetRemoteBundleFileName(std::int32_t nameStyle, const std::string& bundleName,
                                                             const std::string& fileExtension,
                                                             const std::string& fileHash);

    /// Works out what follows from the manifest's header.
    void ParseBundle(const PackageManifest& manifest);

    [[nodiscard]] const std::string& CacheGUID() const { return FileHash; }

    /// An empty one is an Exception.
    [[nodiscard]] const std::string& FileName() const;
    [[nodiscard]] const std::string& FileExtension() const;

    [[nodiscard]] bool HasTag(TagList tags) const;
    [[nodiscard]] bool HasAnyTags() const { return !Tags.empty(); }
    bool operator==(const PackageBundle& other) const { return FileHash == other.FileHash; }

    std::string BundleName;
    std::uint32_t EngineCRC = 0; ///< Of the plain bundle.
    std::string FileHash;        ///< SHA-256 of the file as it is stored.
    std::string FileCRC;
    std::int64_t FileSize = 0;
    bool Encrypted = false;
    std::vector<std::string> Tags;
    std::vector<std::int32_t> DependIDs;

    std::string PackageName;
    std::string Buildpipeline;

private:
    std::string _fileName;
    std::string _fileExtension;
};

/// An asset that was looked up, or why it was not found.
class AssetInfo
{
public:
    AssetInfo(std::string packageName, const PackageAsset* asset, Type assetType);
    AssetInfo(std::string packageName, std::string error);

    [[nodiscard]] bool IsInvalid() const { return !_packageAsset; }
    [[nodiscard]] std::string Address() const { return _packageAsset ? _packageAsset->Address : ""; }
    [[nodiscard]] std::string AssetPath() const { return _packageAsset ? _packageAsset->AssetPath : ""; }

    /// "[path][type]", as they were when it was first asked for.
    [[nodiscard]] const std::string& GUID() const;

    std::string PackageName;
    Type AssetType;
    std::string Error;

private:
    std::optional<PackageAsset> _packageAsset;
    mutable std::string _providerGUID;
};

/// What one version of a package holds: its assets, and the bundles they are in. See docs/formats.md.
class PackageManifest
{
public:
    static constexpr std::uint32_t k_FileSign = 0x464D5154; // "TQMF"

    /// The `BuildPipeline` of a package whose files are its assets, one each, as they are.
    static constexpr const char* k_RawFilePipeline = "RawFile";

    [[nodiscard]] static std::string VersionFileName(const std::string& package);
    [[nodiscard]] static std::string ManifestFileName(const std::string& package, const std::string& version);
    [[nodiscard]] static std::string SignatureFileName(const std::string& package, const std::string& version);

    PackageManifest() = default;
    PackageManifest(const PackageManifest&) = delete; // the lookups point into the lists
    PackageManifest& operator=(const PackageManifest&) = delete;

    /// Fills a new manifest. Whatever is malformed is an Exception.
    void Read(BufferReader& reader);

    /// Empty when there is no such asset.
    [[nodiscard]] std::string TryMappingToAssetPath(std::string_view location) const;
    [[nodiscard]] std::string ConvertLocationToAssetInfoMapping(std::string_view location) const;
    [[nodiscard]] std::string ConvertAssetGUIDToAssetInfoMapping(std::string_view assetGUID) const;

    /// Null when there is none.
    [[nodiscard]] const PackageAsset* TryGetPackageAsset(std::string_view assetPath) const;
    [[nodiscard]] const PackageBundle* TryGetPackageBundleByBundleName(std::string_view bundleName) const;
    [[nodiscard]] const PackageBundle* TryGetPackageBundleByFileName(std::string_view fileName) const;

    [[nodiscard]] bool IsIncludeBundleFile(std::string_view cacheGUID) const { return CacheGUIDs.contains(cacheGUID); }

    /// An unknown path, or a bundle id that is out of range, is an Exception.
    [[nodiscard]] const PackageBundle& GetMainPackageBundle(std::string_view assetPath) const;
    [[nodiscard]] std::vector<const PackageBundle*> GetAllDependencies(std::string_view assetPath) const;

    [[nodiscard]] std::vector<AssetInfo> GetAssetsInfoByTags(TagList tags) const;
    [[nodiscard]] AssetInfo ConvertLocationToAssetInfo(const std::string& location, Type assetType) const;
    [[nodiscard]] AssetInfo ConvertAssetGUIDToAssetInfo(const std::string& assetGUID, Type assetType) const;

    /// Every asset of the same bundle, itself included.
    [[nodiscard]] std::vector<std::string> GetBundleIncludeAssets(std::string_view assetPath) const;

    std::string FileVersion;
    bool EnableAddressable = false;
    bool LocationToLower = false;
    bool IncludeAssetGUID = false;
    std::int32_t OutputNameStyle = 0;
    std::string BuildPipeline;
    std::string PackageName;
    std::string PackageVersion;
    std::vector<PackageAsset> AssetList;
    std::vector<PackageBundle> BundleList;

private:
    template <typename T>
    using Index = std::unordered_map<std::string_view, const T*>;

    void ReadAsset(BufferReader& reader);
    void ReadBundle(BufferReader& reader);
    [[nodiscard]] const PackageBundle& BundleAt(std::int32_t id, std::string_view assetPath) const;

    Index<PackageBundle> BundleDic1; ///< By bundle name.
    Index<PackageBundle> BundleDic2; ///< By file name.
    Index<PackageAsset> AssetDic;
    StringMap<const PackageAsset*> AssetPathMapping1; ///< By location.
    Index<PackageAsset> AssetPathMapping2;            ///< By GUID.
    std::unordered_set<std::string_view> CacheGUIDs;
};

} // namespace Engine
