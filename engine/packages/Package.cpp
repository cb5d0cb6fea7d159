/*
 * Keeps the active manifest of each package and replaces it when another version is activated. A
 * candidate comes from the cache folder, the packaged files or a host, is gathered in a
 * ManifestFiles, and goes through Activate, which verifies it in a job before it replaces
 * m_Content. Requests to the hosts run through AskEitherHost, which turns exceptions into the
 * error text of a PackageResult. Loads, downloaders and the cache clean-up go by what m_Content
 * holds when they are called. The functions in Packages share one registry, which exists from
 * Initialize until shutdown.
 */
#include "engine/packages/Package.h"

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/http/ReplaceFile.h"
#include "engine/io/Integrity.h"
#include "engine/io/PackagedFiles.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

constexpr std::size_t k_MaxVersionLength = 128;
// A SHA-256 digest has 32 bytes, which makes 64 hex digits.
constexpr std::size_t k_HashLength = 64;
// 2^40 bytes, itself still allowed. A 64-bit sum of sizes could overflow only from 8,388,608
// bundles of this size upwards.
constexpr std::int64_t k_MaxFileSize = std::int64_t{1} << 40;

// Holds a strong reference to each created package, so a package lives at least until shutdown
// resets the registry. Default is set separately and need not be one of ByName.
struct Registry
{
    std::string FolderName;
    std::shared_ptr<IPackageLogger> Logger;
    StringMap<std::shared_ptr<Package>> ByName;
    std::shared_ptr<Package> Default;
};

// Empty before Initialize and after shutdown. Find, Default and LogError handle that state
// themselves; Create and SetDefault go through Deref.
std::optional<Registry> s_Registry;

/// A version is part of file names, on the host and on the device.
void CheckVersionName(const std::string& version)
{
    // The explicit length of 3 makes the null character part of the search set; without it the
    // view would end before that character.
    const bool hasSeparator = version.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos;
    // The text may come straight from a host, so the message quotes no more than the permitted
    // length.
    if (version.empty() || version.size() > k_MaxVersionLength || hasSeparator)
        throw InvalidDataException(
            Format("'{0}' cannot be the name of a version.", version.substr(0, k_MaxVersionLength)));
}

void CheckBundle(const PackageBundle& bundle)
{
    if (!ResolveInside({}, bundle.FileName()))
        throw InvalidDataException(Format("The file name '{0}' leaves the package's folder.", bundle.FileName()));
    // Digests are compared as text later on, so just one spelling is accepted: 64 digits, with the
    // letters in lower case.
    const bool isHash = bundle.FileHash.size() == k_HashLength &&
                        bundle.FileHash.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!isHash || bundle.FileSize < 0 || bundle.FileSize > k_MaxFileSize)
        throw InvalidDataException(Format("The hash or the size of the bundle {0} is malformed.", bundle.BundleName));
}

} // namespace

/// One version's manifest as it is stored, not yet trusted.
struct Package::ManifestFiles
{
    [[nodiscard]] std::shared_ptr<const PackageManifest> Verify() const
    {
        // The signature covers the raw bytes and is checked before any of them are parsed. Without
        // a public key this step is skipped and the remaining checks still apply.
        if (PublicKey && !Signature::Verify(*PublicKey, AsBytes(Manifest), AsBytes(Signed)))
            throw InvalidDataException("The manifest's signature does not fit the application's key.");
        // A separate reader takes the leading four bytes, so that Read below starts again from the
        // beginning.
        if (BufferReader(AsBytes(Manifest)).ReadUInt32() != PackageManifest::k_FileSign)
            throw InvalidDataException("The file is no manifest.");

        const auto manifest = std::make_shared<PackageManifest>();
        BufferReader reader(AsBytes(Manifest));
        manifest->Read(reader);
        // A correctly signed manifest can still be the wrong one, such as that of an older version
        // stored under the requested name. The signature alone would not reveal that.
        if (manifest->PackageName != Name || manifest->PackageVersion != Version)
            throw InvalidDataException("The manifest is that of another package or version.");
        std::ranges::for_each(manifest->BundleList, CheckBundle);
        return manifest;
    }

    /// The version file goes last, so that it never names a manifest that is not there.
    void Save(const std::filesystem::path& folder) const
    {
        File::WriteAtomically(folder / PackageManifest::ManifestFileName(Name, Version), AsBytes(Manifest));
        if (PublicKey)
            File::WriteAtomically(folder / PackageManifest::SignatureFileName(Name, Version), AsBytes(Signed));
        File::WriteAtomically(folder / PackageManifest::VersionFileName(Name), AsBytes(Version));
    }

    std::string Name;
    // The version that was requested or read from the version file. Verify compares it with the
    // one inside the manifest.
    std::string Version;
    // Also decides whether Save writes a signature file.
    std::optional<std::string> PublicKey;
    std::string Manifest;
    std::string Signed;
};

// The storage paths use m_Name because the parameter has been moved from by then, which relies on
// m_Name being declared before m_Storage. For the name "ui" and the folder "packages", the
// packaged folder is "packages/ui/" and the cache folder is packages/ui inside the data folder.
Package::Package(std::string name, const std::string& folderName)
    : m_Name(std::move(name)),
      m_Storage{folderName + "/" + m_Name + "/", Application::Settings().DataFolder / folderName / m_Name}
{
}

std::string Package::Version() const
{
    return m_Content ? m_Content->Manifest().PackageVersion : "";
}

Task<PackageResult> Package::InitializeAsync(PackageParameters parameters)
{
    m_Storage.Hooks = std::move(parameters);
    // If both attempts below fail, the package is left without an active manifest and Version() is
    // empty.
    m_Content = nullptr;
    try
    {
        if (std::optional<ManifestFiles> saved = SavedManifest())
        {
            // No saving is needed, since these files were just read from the cache folder.
            const Task<> activation = Activate(std::move(*saved), false);
            co_await activation;
            co_return PackageResult();
        }
    }
    catch (const std::exception& failure)
    {
        Log::Warning("The saved manifest of {0} is passed over: {1}", m_Name, failure.what());
    }

    // Reached when nothing was saved or when the saved manifest failed. It stands outside the
    // handler above because co_await is not allowed inside a catch block.
    try
    {
        const Task<> activation = Activate(PackagedManifest(), false);
        co_await activation;
        co_return PackageResult();
    }
    catch (const std::exception& failure)
    {
        co_return PackageResult{failure.what()};
    }
}

Task<PackageResult> Package::UpdatePackageVersionAsync(bool appendTimeTicks, float timeout)
{
    // The tick count makes the URL differ from one request to the next, so an HTTP cache that goes
    // by URL does not answer with an old version.
    const std::string query = appendTimeTicks ? Format("?{0}", Time::UtcNow().time_since_epoch().count()) : "";
    // The lambda copies the arguments because the request can outlast this call. The package
    // itself is captured only by pointer.
    return AskEitherHost([=, this](bool useFallback) {
        return FetchText(PackageManifest::VersionFileName(m_Name), query, useFallback, timeout);
    });
}

Task<PackageResult> Package::UpdatePackageManifestAsync(std::string version, bool autoSaveVersion, float timeout)
{
    return AskEitherHost(
        [=, this](bool useFallback) { return ActivateRemote(version, autoSaveVersion, useFallback, timeout); });
}

std::shared_ptr<Downloader> Package::CreateDownloader(const DownloadOptions& options) const
{
    // The downloader copies the bundles it has to fetch, so activating another manifest later does
    // not change a download that already exists.
    return std::make_shared<Downloader>(Deref(m_Content, "active manifest").Manifest(), m_Storage, options);
}

Task<> Package::ClearUnusedCacheFilesAsync() const
{
    // Without an active manifest the set of needed files would be unknown, and every cached file
    // would look unused.
    if (!m_Content || !m_Storage.Hooks.Remote)
        return {};

    std::unordered_set<std::string> needed = {PackageManifest::VersionFileName(m_Name),
                                              PackageManifest::ManifestFileName(m_Name, Version()),
                                              PackageManifest::SignatureFileName(m_Name, Version())};
    for (const PackageBundle& bundle : m_Content->Manifest().BundleList)
        needed.insert(bundle.CacheGUID());

    // The job works on its own copies of the folder and the names, so it never reads the package
    // from another thread.
    return Jobs::Run([folder = m_Storage.CacheFolder, needed = std::move(needed)] {
        std::error_code ignored; // what cannot be deleted now only takes room
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        {
            if (!needed.contains(entry.path().filename()))
                std::filesystem::remove(entry, ignored);
        }
    });
}

std::shared_ptr<SceneHandle> Package::LoadSceneAsync(const std::string& location, LoadSceneMode mode) const
{
    return std::make_shared<SceneHandle>(LoadAssetAsync<SceneAsset>(location), mode);
}

std::optional<Package::ManifestFiles> Package::SavedManifest() const
{
    const std::filesystem::path& folder = m_Storage.CacheFolder;
    // A package without a remote ignores the cache folder, even if an earlier run left files
    // there.
    if (!m_Storage.Hooks.Remote || !std::filesystem::exists(folder / PackageManifest::VersionFileName(m_Name)))
        return std::nullopt;

    ManifestFiles files{m_Name, File::ReadText(folder / PackageManifest::VersionFileName(m_Name)),
                        m_Storage.Hooks.PublicKey};
    // The text was read from disk and becomes part of the next two file names, so it is checked
    // first. A version such as "../x" is refused for its slash.
    CheckVersionName(files.Version);
    files.Manifest = File::ReadText(folder / PackageManifest::ManifestFileName(m_Name, files.Version));
    if (files.PublicKey)
        files.Signed = File::ReadText(folder / PackageManifest::SignatureFileName(m_Name, files.Version));
    return files;
}

Package::ManifestFiles Package::PackagedManifest() const
{
    const std::string& folder = m_Storage.PackagedFolder;
    // PublicKey stays unset, so Verify asks for no signature here but still checks the file sign,
    // the name, the version and the bundles.
    ManifestFiles files{m_Name, PackagedFiles::ReadText(folder + PackageManifest::VersionFileName(m_Name))};
    files.Manifest = PackagedFiles::ReadText(folder + PackageManifest::ManifestFileName(m_Name, files.Version));
    return files;
}

// The strings are taken by value so that the coroutine owns them while it is suspended.
Task<std::string> Package::FetchText(std::string fileName, std::string query, bool useFallback, float timeout) const
{
    const IRemoteServices& remote = Deref(m_Storage.Hooks.Remote, "remote service of an offline package");
    const std::string name = Http::EscapePath(fileName);
    const std::string url = useFallback ? remote.GetRemoteFallbackURL(name) : remote.GetRemoteMainURL(name);
    // The query is appended after the escaping, so its question mark still separates it from the
    // path.
    const Task<Http::Response> fetch = Http::Get(url + query, timeout);
    Http::Response response = co_await fetch;
    if (!response.Succeeded())
        throw IOException(url + ": " + response.Error);
    co_return std::move(response.Body);
}

// Host 0 is the main one and host 1 the fallback. The whole question is repeated, so a manifest
// that arrives but fails verification also leads to the fallback.
Task<PackageResult> Package::AskEitherHost(Delegate<Task<std::string>(bool useFallback)> ask) const
{
    PackageResult result;
    for (std::int32_t host = 0; host < 2; ++host)
    {
        try
        {
            const Task<std::string> answer = ask(host == 1);
            result.Version = co_await answer;
            // Drops the main host's error once the fallback has answered, since Succeeded() goes
            // by an empty Error.
            result.Error.clear();
            break;
        }
        catch (const std::exception& failure)
        {
            // Different failures are joined as "first; second", while the same message from both
            // hosts appears once.
            if (result.Error != failure.what())
                result.Error += std::string(result.Error.empty() ? "" : "; ") + failure.what();
        }
    }
    co_return result;
}

Task<std::string> Package::ActivateRemote(std::string version, bool save, bool useFallback, float timeout)
{
    // Comes before the version is used in any URL or file name.
    CheckVersionName(version);
    ManifestFiles files{m_Name, version, m_Storage.Hooks.PublicKey};
    Task<std::string> fetch = FetchText(PackageManifest::ManifestFileName(m_Name, version), {}, useFallback, timeout);
    files.Manifest = co_await fetch;
    if (files.PublicKey)
    {
        // The signature is requested from the same host as the manifest, so that the two belong
        // together.
        fetch = FetchText(PackageManifest::SignatureFileName(m_Name, version), {}, useFallback, timeout);
        files.Signed = co_await fetch;
    }
    const Task<> activation = Activate(std::move(files), save);
    co_await activation;
    co_return version;
}

Task<> Package::Activate(ManifestFiles files, bool save)
{
    // Shared by the job and this coroutine, so the place for the result exists for as long as
    // either of them needs it.
    const auto manifest = std::make_shared<std::shared_ptr<const PackageManifest>>();
    const Task<> work = Jobs::Run([manifest, files = std::move(files), save, folder = m_Storage.CacheFolder] {
        *manifest = files.Verify();
        // Saving follows verification, so a manifest that fails a check is never written to the
        // cache folder.
        if (save)
            files.Save(folder);
    });
    co_await work;
    // Reached only when the job succeeded; a failure leaves the previous content active. The
    // assignment drops just this package's reference, so others who hold the old content keep it.
    m_Content = std::make_shared<PackageContent>(*manifest, m_Storage);
}

void Packages::Initialize(std::string folderName, std::shared_ptr<IPackageLogger> logger)
{
    // A second call changes nothing: the first folder name and logger stay in force.
    if (s_Registry)
        return;
    s_Registry.emplace(Registry{std::move(folderName), std::move(logger)});
    FrameLoop::OnShutdown().Add([] { s_Registry.reset(); });
}

std::shared_ptr<Package> Packages::Create(const std::string& name)
{
    // A reference to the map's own entry, which is null for a new name, so the assignment below
    // also registers the package.
    std::shared_ptr<Package>& package = Deref(s_Registry, "package system").ByName[name];
    if (!package)
        package = std::make_shared<Package>(name, s_Registry->FolderName);
    return package;
}

std::shared_ptr<Package> Packages::Find(std::string_view name)
{
    return s_Registry && s_Registry->ByName.contains(name) ? s_Registry->ByName.find(name)->second : nullptr;
}

std::shared_ptr<Package> Packages::Default()
{
    return s_Registry ? s_Registry->Default : nullptr;
}

void Packages::SetDefault(std::shared_ptr<Package> package)
{
    Deref(s_Registry, "package system").Default = std::move(package);
}

void Packages::LogError(const std::string& message)
{
    if (s_Registry && s_Registry->Logger)
        s_Registry->Logger->Error(message);
    else
        Log::Error(message);
}

} // namespace Engine
