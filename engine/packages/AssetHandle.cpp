/*
 * Runs loads from a package and lets the copies of a handle share one result. A load finds the
 * bundles that its asset needs, brings them in, and decodes the asset, either at once or when a
 * class is first asked for. A failure inside a load becomes an error text instead of an exception,
 * so whoever waits must check for a null asset. A scene handle builds on this: it waits for the
 * asset, loads the scene from it, and releases the bundles after unloading.
 */
#include "engine/packages/AssetHandle.h"

#include "engine/core/Format.h"
#include "engine/packages/Package.h"
#include "engine/packages/SceneLoader.h"
#include "engine/scene/Template.h"

namespace Engine
{

struct AssetHandle::Load : TaskOwner
{
    Load(std::shared_ptr<PackageContent> content, std::string location)
        : Content(std::move(content)), Location(std::move(location))
    {
    }

    // Stops Run before the members it uses are destroyed. Run holds only `this`, so it does not
    // keep the load alive.
    ~Load() { CancelTasks(); }

    Task<> Run(Decoder decode, bool inBackground)
    {
        try
        {
            const std::vector<const PackageBundle*> needed = Resolve();
            BundleCount = needed.size();
            std::vector<Task<AssetBundle::Shared>> loads;
            for (const PackageBundle* bundle : needed)
            {
                // Background loads are all started before the first one is awaited, so they can
                // overlap.
                if (inBackground)
                    loads.push_back(Content->LoadBundleAsync(*bundle));
                else
                    Bundles.push_back(Content->LoadBundle(*bundle));
            }
            for (const Task<AssetBundle::Shared>& load : loads)
                Bundles.push_back(co_await load);
        }
        catch (const std::exception& failure)
        {
            Fail(failure);
        }
        // Does nothing after a failure, as Error is set by then.
        Decode(decode);
    }

    [[nodiscard]] std::vector<const PackageBundle*> Resolve()
    {
        if (!Content)
            throw InvalidOperationException("The package has no manifest.");
        const PackageManifest& manifest = Content->Manifest();
        const AssetInfo info = manifest.ConvertLocationToAssetInfo(Location, {});
        if (info.IsInvalid())
            throw FileNotFoundException(info.Error);

        Path = info.AssetPath();
        std::vector<const PackageBundle*> bundles = manifest.GetAllDependencies(Path);
        bundles.push_back(&manifest.GetMainPackageBundle(Path));
        return bundles;
    }

    void Decode(Decoder decode)
    {
        try
        {
            // The first object decoded is kept: asking later for an unrelated class finds this
            // one, and the cast in As gives null.
            if (decode && !Object && Error.empty())
                Object = decode(*Content, Path);
        }
        catch (const std::exception& failure)
        {
            Fail(failure);
        }
    }

    void Fail(const std::exception& failure)
    {
        Error = Format("Cannot load '{0}': {1}", Location, failure.what());
        Bundles.clear();
        Packages::LogError(Error);
    }

    std::shared_ptr<PackageContent> Content;
    std::string Location;
    std::string Path;
    // Starts at 1 so that Progress does not divide by zero before Resolve is through.
    std::size_t BundleCount = 1;
    std::vector<AssetBundle::Shared> Bundles;
    std::shared_ptr<Asset> Object;
    std::string Error;
    Task<> Done;
};

AssetHandle::AssetHandle(std::shared_ptr<PackageContent> content, std::string location, Decoder decode,
                         bool inBackground)
    : m_Load(std::make_shared<Load>(std::move(content), std::move(location)))
{
    m_Load->Done = m_Load->Run(decode, inBackground);
}

Task<> AssetHandle::Done() const
{
    return m_Load ? m_Load->Done : Task<>();
}

float AssetHandle::Progress() const
{
    return IsDone() ? 1 : static_cast<float>(m_Load->Bundles.size()) / static_cast<float>(m_Load->BundleCount);
}

std::string AssetHandle::Error() const
{
    return m_Load ? m_Load->Error : "";
}

std::shared_ptr<Asset> AssetHandle::Decoded(Decoder decode) const
{
    if (!m_Load || !IsDone())
        return nullptr;
    m_Load->Decode(decode);
    return m_Load->Object;
}

Task<> SceneHandle::Build(LoadSceneMode mode)
{
    co_await m_Asset.Done();
    const std::shared_ptr<SceneAsset> stored = m_Asset.As<SceneAsset>();
    if (!stored)
        throw IOException(m_Asset.Error());
    m_Scene = Scene::Load(*stored, mode);
}

void SceneHandle::Activate() const
{
    if (m_Scene)
        Scene::SetActive(m_Scene);
}

Task<> SceneHandle::UnloadAsync()
{
    // Cancelled first, so that a build still waiting does not load the scene afterwards. The
    // bundles go last, once the scene no longer needs them.
    m_Done.Cancel();
    const Task<> unloading = SceneLoader::UnloadAsync(m_Scene);
    co_await unloading;
    m_Asset.Release();
}

} // namespace Engine
