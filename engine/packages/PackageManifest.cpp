/*
 * Parses a package manifest from its binary form into a list of assets and a list of bundles, and
 * answers lookups on them. Read takes the header first, then the assets, then the bundles: the
 * header's flags decide which keys an asset is filed under, and its name style decides each
 * bundle's file name. The lookup tables hold pointers and text views into the two lists, so list
 * elements must stay where they are. A location leads to an asset path, the path to an asset, and
 * the asset's BundleID to a bundle; bundle ids are checked when they are followed, not while
 * reading.
 */
#include "engine/packages/PackageManifest.h"

#include "engine/core/Log.h"

namespace Engine
{
namespace
{

// The figures add up with two bytes for an empty string or array: 4 * 2 + 4 for an asset, and 5 *
// 2 + 4 + 8 + 1 for a bundle. They must follow the fields that ReadAsset and ReadBundle take.
constexpr std::int64_t k_LeastAssetSize = 12;
constexpr std::int64_t k_LeastBundleSize = 23;

// For broken preconditions. Being noreturn, it lets callers use a pointer right after the check.
[[noreturn]] void ThrowUnreachable()
{
    throw Exception("Should never get here !");
}

const std::string& NotEmpty(const std::string& text)
{
    if (text.empty())
        ThrowUnreachable();
    return text;
}

// Compares whole texts, case included. An empty list on either side shares nothing.
bool ShareAny(TagList a, TagList b)
{
    return std::ranges::find_first_of(a, b) != a.end();
}

/// With its dot; empty when the last segment has none.
std::string_view ExtensionOf(std::string_view path)
{
    // Looking for slashes too keeps a folder's dot from counting: "a.b/c" stops at the slash and
    // gives "", "a/b.c" gives ".c", and the bare dot of "a." gives "".
    const std::size_t mark = path.find_last_of("./\\");
    return mark != std::string_view::npos && path[mark] == '.' && mark + 1 < path.size() ? path.substr(mark) : "";
}

// Works for maps whose values are pointers; null stands for a missing key.
template <typename Map>
typename Map::mapped_type Find(const Map& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// In an Index map the stored key is a view of `key`, so there the caller must pass a string held
// by the asset itself, not a local one.
template <typename Map>
void AddUnique(Map& map, const std::string& key, const PackageAsset& asset, const char* what)
{
    if (!map.try_emplace(key, &asset).second)
        throw Exception(what + (" have existed : " + key));
}

std::string PathOf(const PackageAsset* asset)
{
    return asset ? asset->AssetPath : "";
}

} // namespace

bool PackageAsset::HasTag(TagList tags) const
{
    return ShareAny(AssetTags, tags);
}

// For "ui/main.bundle" with the hash "ab12", the styles give "ab12.bundle", "ui/main.bundle" and
// "ui/main_ab12.bundle".
std::string PackageBundle::GetRemoteBundleFileName(std::int32_t nameStyle, const std::string& bundleName,
                                                   const std::string& fileExtension, const std::string& fileHash)
{
    switch (static_cast<EFileNameStyle>(nameStyle))
    {
    case EFileNameStyle::HashName:
        return fileHash + fileExtension;
    case EFileNameStyle::BundleName:
        return bundleName;
    case EFileNameStyle::BundleName_HashName:
        if (bundleName.find('.') == std::string::npos)
            throw ArgumentOutOfRangeException(Format("The bundle name '{0}' has no extension.", bundleName));
        return bundleName.substr(0, bundleName.rfind('.')) + "_" + fileHash + fileExtension;
    }
    // The cast checks no range, so a number from the manifest that fits no enumerator ends up
    // here.
    throw NotSupportedException(Format("Invalid name style : {0}", nameStyle));
}

// Needs this bundle's BundleName and FileHash and the manifest's header, so ReadBundle calls it
// after the last field. The extension is worked out first because the file name may be built from
// it.
void PackageBundle::ParseBundle(const PackageManifest& manifest)
{
    PackageName = manifest.PackageName;
    Buildpipeline = manifest.BuildPipeline;
    _fileExtension = ExtensionOf(BundleName);
    _fileName = GetRemoteBundleFileName(manifest.OutputNameStyle, BundleName, _fileExtension, FileHash);
}

const std::string& PackageBundle::FileName() const
{
    return NotEmpty(_fileName);
}

const std::string& PackageBundle::FileExtension() const
{
    return NotEmpty(_fileExtension);
}

bool PackageBundle::HasTag(TagList tags) const
{
    return ShareAny(Tags, tags);
}

AssetInfo::AssetInfo(std::string packageName, const PackageAsset* asset, Type assetType)
    : PackageName(std::move(packageName)), AssetType(assetType)
{
    if (asset == nullptr)
        ThrowUnreachable();
    // A copy, so the info stays usable after the manifest is gone.
    _packageAsset = *asset;
}

AssetInfo::AssetInfo(std::string packageName, std::string error)
    : PackageName(std::move(packageName)), Error(std::move(error))
{
}

// Built on the first call and kept. Even without asset and type it is "[][null]", so an empty text
// can only mean that it was not built yet.
const std::string& AssetInfo::GUID() const
{
    if (_providerGUID.empty())
        _providerGUID = "[" + AssetPath() + "][" + (AssetType ? AssetType.FullName() : "null") + "]";
    return _providerGUID;
}

// Needs no version, unlike the names of the manifest and its signature.
std::string PackageManifest::VersionFileName(const std::string& package)
{
    return "PackageManifest_" + package + ".version";
}

std::string PackageManifest::ManifestFileName(const std::string& package, const std::string& version)
{
    return "PackageManifest_" + package + "_" + version + ".bytes";
}

std::string PackageManifest::SignatureFileName(const std::string& package, const std::string& version)
{
    return ManifestFileName(package, version) + ".sig";
}

void PackageManifest::Read(BufferReader& reader)
{
    // Reading again would append to the lists and could move elements that the lookups point to.
    if (!AssetList.empty() || !BundleList.empty())
        throw InvalidOperationException("The manifest has been read already.");

    reader.ReadUInt32(); // the file sign
    // The order of these reads is the file's layout.
    FileVersion = reader.ReadUTF8();
    EnableAddressable = reader.ReadBool();
    LocationToLower = reader.ReadBool();
    IncludeAssetGUID = reader.ReadBool();
    OutputNameStyle = reader.ReadInt32();
    BuildPipeline = reader.ReadUTF8();
    PackageName = reader.ReadUTF8();
    PackageVersion = reader.ReadUTF8();
    // Lookups lower the location, but addresses are filed as written, so one with a capital letter
    // could not be found.
    if (EnableAddressable && LocationToLower)
        throw Exception("Addressable not support location to lower !");

    // The lists never grow beyond what is reserved here, which is what lets the lookups point into them.
    const std::size_t assetCount = reader.ReadCount(k_LeastAssetSize);
    AssetList.reserve(assetCount);
    AssetDic.reserve(assetCount);
    // Up to three keys per asset: the path, the path without its extension, and the address.
    AssetPathMapping1.reserve(assetCount * (EnableAddressable ? 3 : 2));
    AssetPathMapping2.reserve(IncludeAssetGUID ? assetCount : 0);
    while (AssetList.size() < assetCount)
        ReadAsset(reader);

    const std::size_t bundleCount = reader.ReadCount(k_LeastBundleSize);
    BundleList.reserve(bundleCount);
    BundleDic1.reserve(bundleCount);
    BundleDic2.reserve(bundleCount);
    CacheGUIDs.reserve(bundleCount);
    // A bundle's position is its id, so the order must be kept. DependIDs may name bundles further
    // down, which are not there yet at this point.
    while (BundleList.size() < bundleCount)
        ReadBundle(reader);
}

void PackageManifest::ReadAsset(BufferReader& reader)
{
    // Put in the list before it is filled, because the lookups keep its address and views of its
    // strings; moving it afterwards would leave them dangling.
    PackageAsset& asset = AssetList.emplace_back();
    asset.Address = reader.ReadUTF8();
    asset.AssetPath = reader.ReadUTF8();
    asset.AssetGUID = reader.ReadUTF8();
    asset.AssetTags = reader.ReadUTF8Array();
    asset.BundleID = reader.ReadInt32();

    AddUnique(AssetDic, asset.AssetPath, asset, "AssetPath");
    // With LocationToLower, two paths that differ only in case clash here and end the reading.
    std::string location = LocationToLower ? ToLower(asset.AssetPath) : asset.AssetPath;
    AddUnique(AssetPathMapping1, location, asset, "Location");
    if (const std::size_t extension = ExtensionOf(location).size())
    {
        // Also files the short form: "ui/main.prefab" is found as "ui/main". If "ui/main.png"
        // follows, the first keeps the short form and the second is reached by its full path.
        location.resize(location.size() - extension);
        if (!AssetPathMapping1.try_emplace(location, &asset).second)
            Log::Warning("Location have existed : " + location);
    }
    // An address shares the table with the paths, so it must differ from every key filed so far,
    // its own asset's path included.
    if (EnableAddressable && !asset.Address.empty())
        AddUnique(AssetPathMapping1, asset.Address, asset, "Location");
    if (IncludeAssetGUID)
        AddUnique(AssetPathMapping2, asset.AssetGUID, asset, "AssetGUID");
}

void PackageManifest::ReadBundle(BufferReader& reader)
{
    PackageBundle& bundle = BundleList.emplace_back();
    bundle.BundleName = reader.ReadUTF8();
    bundle.EngineCRC = reader.ReadUInt32();
    bundle.FileHash = reader.ReadUTF8();
    bundle.FileCRC = reader.ReadUTF8();
    bundle.FileSize = reader.ReadInt64();
    bundle.Encrypted = reader.ReadBool();
    bundle.Tags = reader.ReadUTF8Array();
    bundle.DependIDs = reader.ReadInt32Array();
    bundle.ParseBundle(*this);

    // Under the HashName style, two bundles with equal hash and extension get the same file name
    // and so are refused.
    if (!BundleDic1.emplace(bundle.BundleName, &bundle).second ||
        !BundleDic2.emplace(bundle.FileName(), &bundle).second)
        throw ArgumentException(Format("The name or file name of the bundle '{0}' is taken.", bundle.BundleName));
    // Bundles with equal hashes share one entry; a repeat is no error here.
    CacheGUIDs.insert(bundle.FileHash);
}

std::string PackageManifest::TryMappingToAssetPath(std::string_view location) const
{
    if (location.empty())
        return {};
    // The result has the manifest's own spelling: with LocationToLower, "UI/main" is looked up as
    // "ui/main" and may give "UI/Main.prefab".
    return PathOf(LocationToLower ? Find(AssetPathMapping1, ToLower(location)) : Find(AssetPathMapping1, location));
}

std::string PackageManifest::ConvertLocationToAssetInfoMapping(std::string_view location) const
{
    return TryMappingToAssetPath(location);
}

std::string PackageManifest::ConvertAssetGUIDToAssetInfoMapping(std::string_view assetGUID) const
{
    return assetGUID.empty() ? "" : PathOf(Find(AssetPathMapping2, assetGUID));
}

// Takes the exact asset path, even with LocationToLower; other locations go through
// TryMappingToAssetPath first.
const PackageAsset* PackageManifest::TryGetPackageAsset(std::string_view assetPath) const
{
    return Find(AssetDic, assetPath);
}

const PackageBundle* PackageManifest::TryGetPackageBundleByBundleName(std::string_view bundleName) const
{
    return Find(BundleDic1, bundleName);
}

const PackageBundle* PackageManifest::TryGetPackageBundleByFileName(std::string_view fileName) const
{
    return Find(BundleDic2, fileName);
}

const PackageBundle& PackageManifest::GetMainPackageBundle(std::string_view assetPath) const
{
    const PackageAsset* asset = TryGetPackageAsset(assetPath);
    if (asset == nullptr)
        ThrowUnreachable();
    return BundleAt(asset->BundleID, assetPath);
}

// The main bundle's own DependIDs in their order, without following the dependencies of those
// bundles. The pointers are good as long as the manifest lives.
std::vector<const PackageBundle*> PackageManifest::GetAllDependencies(std::string_view assetPath) const
{
    std::vector<const PackageBundle*> bundles;
    for (const std::int32_t id : GetMainPackageBundle(assetPath).DependIDs)
        bundles.push_back(&BundleAt(id, assetPath));
    return bundles;
}

std::vector<AssetInfo> PackageManifest::GetAssetsInfoByTags(TagList tags) const
{
    std::vector<AssetInfo> found;
    for (const PackageAsset& asset : AssetList)
    {
        if (asset.HasTag(tags))
            found.emplace_back(PackageName, &asset, Type());
    }
    return found;
}

AssetInfo PackageManifest::ConvertLocationToAssetInfo(const std::string& location, Type assetType) const
{
    if (location.empty())
        return {PackageName, "The location is null or empty !"};
    const std::string path = TryMappingToAssetPath(location);
    if (path.empty())
        return {PackageName, "The location is invalid : " + location};
    // The path came from a stored asset, so the pointer is not null, which the constructor would
    // refuse.
    return {PackageName, TryGetPackageAsset(path), assetType};
}

AssetInfo PackageManifest::ConvertAssetGUIDToAssetInfo(const std::string& assetGUID, Type assetType) const
{
    if (!IncludeAssetGUID)
        return {PackageName, "AssetGUID data is empty !"};
    if (assetGUID.empty())
        return {PackageName, "The assetGUID is null or empty !"};
    if (const PackageAsset* asset = Find(AssetPathMapping2, assetGUID))
        return {PackageName, asset, assetType};
    return {PackageName, "The assetGUID is invalid : " + assetGUID};
}

// Goes through all assets on each call. An unknown path gives an empty list, not an exception.
std::vector<std::string> PackageManifest::GetBundleIncludeAssets(std::string_view assetPath) const
{
    std::vector<std::string> paths;
    const PackageAsset* member = TryGetPackageAsset(assetPath);
    for (const PackageAsset& asset : AssetList)
    {
        if (member && asset.BundleID == member->BundleID)
            paths.push_back(asset.AssetPath);
    }
    return paths;
}

// Ids come straight from the file: with three bundles, 0 to 2 pass and -1 or 3 throw. The path
// serves the message only.
const PackageBundle& PackageManifest::BundleAt(std::int32_t id, std::string_view assetPath) const
{
    if (id < 0 || id >= std::ssize(BundleList))
        throw Exception(Format("Invalid bundle id : {0} Asset path : {1}", id, assetPath));
    return BundleList[static_cast<std::size_t>(id)];
}

} // namespace Engine
