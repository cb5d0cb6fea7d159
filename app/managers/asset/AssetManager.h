#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/asset/AssetGroup.h"
#include "foundation/collections/ObjectPool.h"

namespace TqGame::AOT::Asset
{

/// Hands out the groups that every asset is loaded through. What is loaded on the manager itself goes into a group of
/// its own, which exists while it is started.
class AssetManager final : public ManagerBase
{
public:
    static constexpr const char* k_DefaultFolderName = "Assets";
    static constexpr const char* k_PackageName = "DefaultPackage";

    /// The folder of the packages: among the packaged files, on the host and in the data folder.
    [[nodiscard]] static std::string DefaultFolderName() { return k_DefaultFolderName; }
    [[nodiscard]] static std::string PackageName() { return k_PackageName; }

    AssetManager();

    /// Groups are pooled: forget one once it is released. Releasing null does nothing.
    [[nodiscard]] std::shared_ptr<AssetGroup> CreateAssetGroup() { return m_AssetGroupPool.Get(); }
    void ReleaseAssetGroup(std::shared_ptr<AssetGroup> group);
    [[nodiscard]] std::shared_ptr<PreloadingGroup> CreatePreloadingGroup();
    void ReleasePreloadingGroup(std::shared_ptr<PreloadingGroup> group);

    template <std::derived_from<Engine::Asset> T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName)
    {
        return Group().LoadAsset<T>(assetName);
    }

    template <std::derived_from<Engine::Asset> T>
    Engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetName)
    {
        return Group().LoadAssetAsync<T>(std::move(assetName));
    }

    void ReleaseAsset(std::string_view assetName) { Group().ReleaseAsset(assetName); }

    [[nodiscard]] std::shared_ptr<Engine::SceneHandle> LoadSceneAsync(const std::string& name,
                                                                      Engine::LoadSceneMode mode) const;

    /// Its own preloading group.
    void Add(std::string name) { Preloading().Add(std::move(name)); }
    void AddRange(std::span<const std::string> names) { Preloading().AddRange(names); }
    Engine::Task<> Start(std::int32_t maxParallelCount) { return Preloading().Start(maxParallelCount); }
    void Cancel() { Preloading().Cancel(); }

private:
    void OnEnter() override;
    void OnExit() override;
    void OnDispose() override;

    [[nodiscard]] AssetGroup& Group() const { return Engine::Deref(m_AssetGroup, "group of a stopped asset manager"); }
    [[nodiscard]] PreloadingGroup& Preloading() const
    {
        return Engine::Deref(m_PreloadingGroup, "preloading group of a stopped asset manager");
    }

    Collections::ObjectPool<AssetGroup> m_AssetGroupPool;
    Collections::ObjectPool<PreloadingGroup> m_PreloadingGroupPool;
    std::shared_ptr<AssetGroup> m_AssetGroup;
    std::shared_ptr<PreloadingGroup> m_PreloadingGroup;
    std::shared_ptr<Engine::Package> m_DefaultPackage;
};

} // namespace TqGame::AOT::Asset
