/*
 * Opens the bundles of one manifest from the cache or the packaged files and shares them between
 * callers. LoadBundle and LoadBundleAsync use one slot per bundle: its weak reference finds a
 * bundle that is still held, and its task lets simultaneous asynchronous loads join. Open and
 * OpenAsync locate the file, read it according to its kind and have its digest compared with the
 * manifest's. An InvalidDataException on the way leads to Evict, which deletes the cached copy and
 * throws again with the bundle's name.
 */
#include "engine/packages/PackageContent.h"

#include "engine/core/Format.h"
#include "engine/core/ScopeExit.h"
#include "engine/io/PackagedFiles.h"

#include <algorithm>

namespace Engine
{
namespace
{

constexpr std::uint32_t k_ReadSize = 1 << 20;

bool IsRaw(const PackageBundle& bundle)
{
    return bundle.Buildpipeline == PackageManifest::k_RawFilePipeline;
}

/// A size and a CRC can be matched on purpose, so what was read counts only with the manifest's SHA-256. A stream
/// digests the bytes as stored, whatever a decrypting stream makes of them.
void CheckStoredDigest(const PackageBundle& bundle, FileStream* stream)
{
    // A decryption service that hands back no stream leaves nothing to compare, so that counts as
    // a mismatch too.
    if (stream == nullptr || stream->StoredDigest().ToHex() != bundle.FileHash)
        throw InvalidDataException("The bundle's SHA-256 is not the manifest's.");
}

} // namespace

std::filesystem::path PackageStorage::CachePath(const PackageBundle& bundle) const
{
    return CacheFolder / bundle.CacheGUID();
}

bool PackageStorage::IsCached(const PackageBundle& bundle) const
{
    std::error_code absent;
    // For a missing file file_size returns the largest unsigned value, and cmp_equal compares
    // without converting signs, so it equals no FileSize. Only the size is compared here; the
    // digest is checked on loading.
    return Hooks.Remote && std::cmp_equal(std::filesystem::file_size(CachePath(bundle), absent), bundle.FileSize);
}

bool PackageStorage::IsPackaged(const PackageBundle& bundle) const
{
    // A query hook replaces the look-up among the packaged files altogether.
    return Hooks.BuiltinQuery ? Hooks.BuiltinQuery->Query(bundle.PackageName, bundle.FileName(), bundle.FileCRC)
                              : PackagedFiles::Exists(PackagedFolder + bundle.FileName());
}

PackageContent::PackageContent(std::shared_ptr<const PackageManifest> manifest, PackageStorage storage)
    : m_Manifest(std::move(manifest)), m_Storage(std::move(storage))
{
}

std::size_t PackageContent::LoadedBundleCount() const
{
    // Slots stay in the map after their bundle is gone, so the size of the map would be too high.
    return std::ranges::count_if(m_Slots, [](const auto& slot) { return !slot.second.Loaded.expired(); });
}

AssetBundle::Shared PackageContent::LoadBundle(const PackageBundle& bundle)
{
    // The key is the bundle's address, so the bundle must be an element of this manifest and not a
    // copy. m_Manifest keeps those addresses valid.
    Slot& slot = m_Slots[&bundle];
    AssetBundle::Shared loaded = slot.Loaded.lock();
    try
    {
        slot.Loaded = loaded = loaded ? loaded : Open(bundle);
        return loaded;
    }
    catch (const InvalidDataException& damage)
    {
        Evict(bundle, damage);
    }
}

Task<AssetBundle::Shared> PackageContent::LoadBundleAsync(const PackageBundle& bundle)
{
    Slot& slot = m_Slots[&bundle];
    if (slot.Loading)
        return *slot.Loading;
    Task<AssetBundle::Shared> load = LoadIntoSlot(&bundle);
    // A load that finished at once has already run its clean-up, so a task stored now would never
    // be cleared from the slot.
    if (!load.IsDone())
        slot.Loading = load;
    return load;
}

Task<AssetBundle::Shared> PackageContent::LoadIntoSlot(const PackageBundle* bundle)
{
    // This reference is used again after the suspension. Other loads may add slots meanwhile, but
    // an unordered_map keeps references to its elements valid when it grows.
    Slot& slot = m_Slots[bundle];
    if (!slot.Loaded.expired())
        co_return slot.Loaded.lock();

    // Runs after failure as well, so that a later call starts a new load instead of joining the
    // failed one.
    const ScopeExit ended([&slot] { slot.Loading.reset(); });
    try
    {
        const Task<AssetBundle::Shared> opening = OpenAsync(bundle);
        const AssetBundle::Shared opened = co_await opening;
        if (slot.Loaded.expired()) // a synchronous load may have overtaken this one
            slot.Loaded = opened;
        // If a synchronous load came first, its bundle is returned and the one opened here is
        // dropped, so all callers share one object.
        co_return slot.Loaded.lock();
    }
    catch (const InvalidDataException& damage)
    {
        Evict(*bundle, damage);
    }
}

Bytes PackageContent::ReadFile(const std::string& path)
{
    if (m_Manifest->TryGetPackageAsset(path) == nullptr)
        throw FileNotFoundException(Format("'{0}' is not in the package {1}.", path, m_Manifest->PackageName));
    const AssetBundle::Shared bundle = LoadBundle(m_Manifest->GetMainPackageBundle(path));
    const std::span<const std::byte> bytes = bundle->Entry(path);
    // Copies the bytes, because the span points into a bundle that may be released when this
    // function returns.
    return {bytes.begin(), bytes.end()};
}

AssetBundle::Shared PackageContent::Open(const PackageBundle& bundle) const
{
    const DecryptFileInfo file = Locate(bundle);
    // Raw files take the expected hash along into the loader and have no stream to check here.
    if (IsRaw(bundle))
        return AssetBundle::LoadRawFile(file.FileLoadPath, bundle.FileHash);
    std::shared_ptr<FileStream> stream;
    AssetBundle::Shared opened;
    // The service fills in the stream it read from, which the digest check below needs.
    if (bundle.Encrypted)
        opened = Decryption().LoadAssetBundle(file, stream);
    else
        opened = AssetBundle::LoadFromStream(*(stream = std::make_shared<FileStream>(file.FileLoadPath)),
                                             file.ContentCRC, k_ReadSize);
    CheckStoredDigest(bundle, stream.get());
    return opened;
}

Task<AssetBundle::Shared> PackageContent::OpenAsync(const PackageBundle* bundle) const
{
    const DecryptFileInfo file = Locate(*bundle);
    if (IsRaw(*bundle))
    {
        const Task<AssetBundle::Shared> raw = AssetBundle::LoadRawFileAsync(file.FileLoadPath, bundle->FileHash);
        co_return co_await raw;
    }
    // Lives in the coroutine's frame, so it is still there for the digest check after the
    // suspension.
    std::shared_ptr<FileStream> stream;
    if (!bundle->Encrypted)
        stream = std::make_shared<FileStream>(file.FileLoadPath);
    const Task<AssetBundle::Shared> opening =
        bundle->Encrypted ? Decryption().LoadAssetBundleAsync(file, stream)
                          : AssetBundle::LoadFromStreamAsync(stream, file.ContentCRC, k_ReadSize);
    AssetBundle::Shared opened = co_await opening;
    CheckStoredDigest(*bundle, stream.get());
    co_return opened;
}

DecryptFileInfo PackageContent::Locate(const PackageBundle& bundle) const
{
    // The cached copy goes before the packaged one. Once Evict has deleted a damaged copy, the
    // next load can therefore fall back on the packaged file.
    if (m_Storage.IsCached(bundle))
        return {m_Storage.CachePath(bundle), bundle.EngineCRC};
    if (m_Storage.IsPackaged(bundle))
        return {PackagedFiles::OnDisk(m_Storage.PackagedFolder + bundle.FileName()), bundle.EngineCRC};
    throw FileNotFoundException(Format("The bundle {0} is neither packaged nor downloaded.", bundle.BundleName));
}

IDecryptionServices& PackageContent::Decryption() const
{
    if (!m_Storage.Hooks.Decryption)
        throw NotSupportedException("The bundle is encrypted, and its package has no decryption service.");
    return *m_Storage.Hooks.Decryption;
}

void PackageContent::Evict(const PackageBundle& bundle, const InvalidDataException& damage) const
{
    std::error_code ignored;
    // If the damaged file was a packaged one, there may be nothing under this path; the error is
    // ignored and the packaged file stays untouched.
    std::filesystem::remove(m_Storage.CachePath(bundle), ignored);
    throw InvalidDataException(Format("{0}: {1}", bundle.BundleName, damage.what()));
}

} // namespace Engine
