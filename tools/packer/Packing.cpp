/*
 * Turns files in memory into the packages and table catalogues that the game reads. Writer encodes
 * the binary fields, and PackageWriter gathers assets and bundles into a manifest, writing each
 * bundle as it is added. Assets refer to bundles by their index in the manifest, so assets are
 * added before their bundle, and bundles in the order in which they were planned. Sorted maps keep
 * the output independent of the order in which folders are read. The file that leads a reader to
 * the rest, a version file or a catalogue, is written last.
 */
#include "tools/packer/Packing.h"

#include "app/managers/asset/AssetManager.h"
#include "app/managers/config/ConfigManager.h"
#include "app/managers/hotfix/HotfixManager.h"
#include "engine/core/Format.h"
#include "engine/io/Digest.h"
#include "engine/io/Integrity.h"
#include "engine/packages/AssetBundle.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Packing
{
namespace
{

using namespace Engine;
using TqGame::AOT::ConfigManager;
using TqGame::AOT::HotfixAssemblyList;
using TqGame::AOT::HotfixManager;
using TqGame::AOT::Asset::AssetManager;

/// Packs little-endian fields. `Length` is the type of the count before a text or a list.
template <typename Length>
struct Writer
{
    // The fields are written from left to right, and the type of each argument decides its width,
    // so changing a type or the order changes the format.
    template <typename... Values>
    void Put(const Values&... values)
    {
        (PutOne(values), ...);
    }

    template <typename T>
    void PutOne(const T& value)
    {
        // Numbers are copied as they lie in memory, so the output is little-endian only on a
        // little-endian machine.
        if constexpr (std::is_arithmetic_v<T>)
        {
            Output.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
        else
        {
            // Without this check a count would be cut off: 65536 in 16 bits would become 0, and a
            // reader would take the text for the next fields.
            if (!std::in_range<Length>(value.size()))
                throw ArgumentException("A text or a list is too long for the format.");
            // A text is a list of characters here. With a 16-bit Length, "ab" becomes the bytes 02
            // 00 61 62. A list of texts gets its own count and then one for each text.
            PutOne(static_cast<Length>(value.size()));
            for (const auto& item : value)
                PutOne(item);
        }
    }

    std::string Output;
};

// Put writes a number without a prefix, so this gives a list a 32-bit count whatever the writer's
// Length is.
std::int32_t CountOf(const auto& list)
{
    return static_cast<std::int32_t>(list.size());
}

void Write(const std::filesystem::path& path, std::string_view content)
{
    std::filesystem::create_directories(path.parent_path());
    File::Create(path).Write(AsBytes(content));
}

std::string WithoutExtensions(const std::string& path)
{
    // Cuts at the first dot after the last slash: "v1.2/a.scene.json" gives "v1.2/a". Without a
    // slash, npos + 1 wraps to 0 and the search starts at the beginning; without a dot the whole
    // path stays.
    return path.substr(0, path.find('.', path.rfind('/') + 1));
}

/// Collects a package's bundles in its folder, and ends with the manifest and the version file.
class PackageWriter
{
public:
    PackageWriter(const std::filesystem::path& root, const std::string& name, const std::string& version,
                  const char* pipeline)
        : m_Folder(root / AssetManager::DefaultFolderName() / name)
    {
        Manifest.FileVersion = "1";
        Manifest.EnableAddressable = true;
        Manifest.OutputNameStyle = static_cast<std::int32_t>(PackageBundle::EFileNameStyle::BundleName_HashName);
        Manifest.BuildPipeline = pipeline;
        Manifest.PackageName = name;
        Manifest.PackageVersion = version;
    }

    /// To the bundle that is added next.
    void AddAsset(const std::string& path, std::string address = {})
    {
        // The present number of bundles is the index that the next one will get. Assets added
        // after their bundle would point to the one behind it.
        Manifest.AssetList.push_back(
            {.Address = std::move(address), .AssetPath = path, .BundleID = CountOf(Manifest.BundleList)});
    }

    // The returned reference is good only until the next call, which may move the list's elements.
    PackageBundle& AddBundle(const std::string& name, std::string content, std::optional<std::uint8_t> scrambleKey)
    {
        PackageBundle& bundle = Manifest.BundleList.emplace_back();
        bundle.BundleName = name;
        // Taken before scrambling, so it describes the plain content. The hash, the CRC and the
        // size below describe the bytes that are stored.
        bundle.EngineCRC = Crc32(AsBytes(content));
        bundle.Encrypted = scrambleKey.has_value();
        // Without a key each byte is combined with 0 and stays as it is.
        for (char& byte : content)
            byte = static_cast<char>(byte ^ scrambleKey.value_or(0));
        bundle.FileHash = Digest::Of(DigestKind::Sha256, AsBytes(content)).ToHex();
        bundle.FileCRC = Format("{0:x8}", Crc32(AsBytes(content)));
        bundle.FileSize = std::ssize(content);
        bundle.ParseBundle(Manifest);
        Write(m_Folder / bundle.FileName(), content);
        return bundle;
    }

    void Finish(std::string_view privateKey) const
    {
        const std::string& name = Manifest.PackageName;
        const std::string& version = Manifest.PackageVersion;
        const std::string manifest = EncodeManifest(Manifest);
        BufferReader reader(AsBytes(manifest));
        PackageManifest().Read(reader); // what the game would refuse fails here

        Write(m_Folder / PackageManifest::ManifestFileName(name, version), manifest);
        if (!privateKey.empty())
        {
            // The signature covers exactly the bytes written above; encoding the manifest anew
            // with any difference would break it.
            Write(m_Folder / PackageManifest::SignatureFileName(name, version),
                  AsText(Signature::Sign(privateKey, AsBytes(manifest))));
        }
        // Last and in one step, so whoever finds the new version also finds its manifest and
        // bundles.
        File::WriteAtomically(m_Folder / PackageManifest::VersionFileName(name), AsBytes(version));
    }

    PackageManifest Manifest;

private:
    std::filesystem::path m_Folder;
};

std::string BundleOf(const std::string& path)
{
    // "ui/icons/a.png" goes to "ui_icons.bundle", and a file outside a folder to "_.bundle".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "_.bundle" : ReplaceAll(path.substr(0, slash), "/", "_") + ".bundle";
}

/// The manifest itself finds a file without its last extension. "a.scene.json" also gets the address "a", unless
/// another file begins the same.
std::string AddressOf(const std::string& path, const Files& content)
{
    const std::string stem = WithoutExtensions(path);
    // The map is sorted, so names with the same beginning are neighbours and looking at two is
    // enough. For "a.scene.json" the search for "a." finds the file itself, and a second hit such
    // as "a.txt" makes the short address ambiguous.
    const auto first = content.lower_bound(stem + ".");
    const auto second = std::next(first, first == content.end() ? 0 : 1);
    const bool isAlone = !content.contains(stem) && (second == content.end() || !second->first.starts_with(stem + "."));
    // The last dot must lie behind the stem, which means two extensions or more. "a.json" gets no
    // address of its own, since the manifest already finds it as "a".
    return isAlone && stem.size() < path.size() && path.rfind('.') > stem.size() ? stem : "";
}

void CollectNamedBundles(const nlohmann::json& node, const Files& content, std::set<std::string>& bundles)
{
    // Only a string value that equals a whole path counts. Property names aren't looked at, nor
    // are paths inside longer texts.
    if (node.is_string() && content.contains(node.get_ref<const std::string&>()))
        bundles.insert(BundleOf(node.get_ref<const std::string&>()));
    if (node.is_structured())
    {
        for (const nlohmann::json& child : node)
            CollectNamedBundles(child, content, bundles);
    }
}

struct BundlePlan
{
    std::vector<std::string> Paths;
    std::set<std::string> Named; ///< The bundles of the files that its own name.
    std::int32_t Id = 0;
};

using Plan = std::map<std::string, BundlePlan>;

Plan PlanBundles(const Files& content)
{
    Plan plan;
    for (const auto& [path, text] : content)
    {
        BundlePlan& bundle = plan[BundleOf(path)];
        bundle.Paths.push_back(path);
        if (!path.ends_with(".json"))
            continue;
        // The arguments turn exceptions off and allow comments, so a broken file comes back as
        // discarded and can be reported with its path.
        const auto json = nlohmann::json::parse(text, nullptr, false, true);
        if (json.is_discarded())
            throw InvalidDataException(Format("'{0}' is not JSON.", path));
        CollectNamedBundles(json, content, bundle.Named);
    }
    std::int32_t id = 0;
    // Numbered in the map's order, which is also the order in which WriteContent adds the bundles.
    // The ids must equal the positions in the manifest.
    for (auto& [name, bundle] : plan)
        bundle.Id = id++;
    return plan;
}

void CollectDependencies(const Plan& plan, const BundlePlan& bundle, std::set<std::int32_t>& ids)
{
    for (const std::string& name : bundle.Named)
    {
        // Following only newly inserted ids ends the recursion when bundles name each other. If A
        // names B and B names A, starting from A collects both, so the caller has to remove the
        // bundle's own id.
        if (ids.insert(plan.at(name).Id).second)
            CollectDependencies(plan, plan.at(name), ids);
    }
}

std::string Md5Of(std::string_view content)
{
    return ToUpper(Digest::Of(DigestKind::Md5, AsBytes(content)).ToHex());
}

} // namespace

Files ReadFolders(std::span<const std::filesystem::path> folders)
{
    Files files;
    for (const std::filesystem::path& folder : folders)
    {
        // Keys are relative to their folder and use forward slashes on every platform, so the same
        // path in a later folder replaces the earlier content.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(folder).generic_string()] = File::ReadText(entry);
        }
    }
    return files;
}

std::string EncodeManifest(const PackageManifest& manifest)
{
    Writer<std::uint16_t> writer;
    // The order and widths must match what PackageManifest reads; Finish decodes the result once
    // to find a mismatch.
    writer.Put(PackageManifest::k_FileSign, manifest.FileVersion, manifest.EnableAddressable, manifest.LocationToLower,
               manifest.IncludeAssetGUID, manifest.OutputNameStyle, manifest.BuildPipeline, manifest.PackageName,
               manifest.PackageVersion);
    writer.Put(CountOf(manifest.AssetList));
    for (const PackageAsset& asset : manifest.AssetList)
        writer.Put(asset.Address, asset.AssetPath, asset.AssetGUID, asset.AssetTags, asset.BundleID);
    writer.Put(CountOf(manifest.BundleList));
    for (const PackageBundle& bundle : manifest.BundleList)
    {
        writer.Put(bundle.BundleName, bundle.EngineCRC, bundle.FileHash, bundle.FileCRC, bundle.FileSize,
                   bundle.Encrypted, bundle.Tags, bundle.DependIDs);
    }
    return writer.Output;
}

void WriteContent(const std::filesystem::path& root, const std::string& version, const Files& content,
                  std::optional<std::uint8_t> scrambleKey)
{
    PackageWriter package(root, AssetManager::PackageName(), version, "Bundles");
    const Plan plan = PlanBundles(content);
    for (const auto& [name, bundle] : plan)
    {
        Writer<std::uint16_t> writer;
        writer.Put(AssetBundle::k_FileSign, CountOf(bundle.Paths));
        for (const std::string& path : bundle.Paths)
        {
            writer.Put(path, static_cast<std::int64_t>(content.at(path).size()));
            // Appended directly behind its 64-bit size. Put would add a 16-bit count and refuse a
            // file of more than 65535 bytes.
            writer.Output += content.at(path);
            package.AddAsset(path, AddressOf(path, content));
        }

        std::set<std::int32_t> needed;
        CollectDependencies(plan, bundle, needed);
        needed.erase(bundle.Id);
        package.AddBundle(name, std::move(writer.Output), scrambleKey).DependIDs.assign(needed.begin(), needed.end());
    }
    package.Finish({});
}

void WriteScripts(const std::filesystem::path& root, const std::string& version, const Scripts& scripts,
                  std::string_view privateKey)
{
    Files files;
    HotfixAssemblyList list;
    for (const auto& [name, image] : scripts.Modules)
    {
        // The list keeps the load order, which the sorted map of files loses.
        list.m_HotUpdateAssemblyNamesExcludePreserved.push_back(name);
        files[HotfixAssemblyList::FileNameOf(name)] = image;
    }
    for (const auto& [name, image] : scripts.Supplements)
    {
        list.m_PatchAOTAssemblies.push_back(name);
        files[HotfixAssemblyList::FileNameOf(name)] = image;
    }
    files[HotfixManager::HotfixAssemblyListFileName()] = list.ToJson();
    WriteRawFiles(root, HotfixManager::PackageName(), version, files, privateKey);
}

void WriteRawFiles(const std::filesystem::path& root, const std::string& package, const std::string& version,
                   const Files& files, std::string_view privateKey)
{
    PackageWriter writer(root, package, version, PackageManifest::k_RawFilePipeline);
    for (const auto& [path, content] : files)
    {
        // One asset and then its one bundle, so both always have the same index.
        writer.AddAsset(path);
        writer.AddBundle(ReplaceAll(path, "/", "_") + ".raw", content, std::nullopt);
    }
    writer.Finish(privateKey);
}

void WriteTables(const std::filesystem::path& root, const std::string& tag, const Files& tables, const Files& languages)
{
    const std::filesystem::path client = root / ConfigManager::DefaultFolderName() / ConfigManager::CLIENT_FOLDER;
    // Counts and text lengths take 32 bits in a catalogue, not 16 as in a manifest.
    Writer<std::int32_t> catalogue;
    catalogue.Put(CountOf(tables));
    for (const auto& [path, content] : tables)
    {
        // The catalogue stores "a/b.bytes" as "a_b.bytes", so a '_' in the original name couldn't
        // be told from a folder.
        if (path.find('_') != std::string::npos)
            throw ArgumentException(Format("The table '{0}' has a '_', which a catalogue reads as a '/'.", path));
        catalogue.Put(WithoutExtensions(path), ReplaceAll(path, "/", "_"), std::int64_t{std::ssize(content)},
                      Md5Of(content));
        Write(client / path, content);
    }

    catalogue.Put(CountOf(languages));
    for (const auto& [path, content] : languages)
    {
        catalogue.Put(WithoutExtensions(path), std::int64_t{std::ssize(content)}, Md5Of(content));
        // The extension is replaced, so "en.json" is stored as "en.bytes". Languages lie below the
        // tag, while the tables above are shared by all tags.
        Write(client / tag / ConfigManager::LANGUAGES_FOLDER / (WithoutExtensions(path) + ".bytes"), content);
    }
    File::WriteAtomically(client / tag / ConfigManager::RESOURCE_FILE, AsBytes(catalogue.Output));
}

} // namespace Packing
