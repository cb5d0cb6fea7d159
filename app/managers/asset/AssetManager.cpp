/*
 * Lends out asset groups and preloading groups from two pools, and keeps one of each for loads
 * made on the manager itself. Those two exist from OnEnter to OnExit.
 */
#include "app/managers/asset/AssetManager.h"

#include "engine/packages/Package.h"

namespace TqGame::AOT::Asset
{

using namespace Engine;

AssetManager::AssetManager()
    : m_AssetGroupPool([] { return std::make_shared<AssetGroup>(); }),
      m_PreloadingGroupPool([] { return std::make_shared<PreloadingGroup>(); })
{
}

void AssetManager::ReleaseAssetGroup(std::shared_ptr<AssetGroup> group)
{
    if (!group)
        return;
    // Emptied before it enters the pool, so the next owner starts without foreign assets.
    group->Release();
    m_AssetGroupPool.Release(std::move(group));
}

std::shared_ptr<PreloadingGroup> AssetManager::CreatePreloadingGroup()
{
    std::shared_ptr<PreloadingGroup> group = m_PreloadingGroupPool.Get();
    // A pooled preloading group has no asset group, as its Release gave the old one back.
    group->Init(CreateAssetGroup());
    return group;
}

void AssetManager::ReleasePreloadingGroup(std::shared_ptr<PreloadingGroup> group)
{
    if (!group)
        return;
    ReleaseAssetGroup(group->Release());
    m_PreloadingGroupPool.Release(std::move(group));
}

std::shared_ptr<SceneHandle> AssetManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) const
{
    return Deref(m_DefaultPackage, "content package").LoadSceneAsync(name, mode);
}

void AssetManager::OnEnter()
{
    m_DefaultPackage = Packages::Find(k_PackageName);
    Packages::SetDefault(m_DefaultPackage);
    m_AssetGroup = CreateAssetGroup();
    m_PreloadingGroup = CreatePreloadingGroup();
}

void AssetManager::OnExit()
{
    // Moving leaves both members null, so a later load through the manager fails in Deref instead
    // of using a pooled group.
    ReleaseAssetGroup(std::move(m_AssetGroup));
    ReleasePreloadingGroup(std::move(m_PreloadingGroup));
}

void AssetManager::OnDispose()
{
    m_AssetGroupPool.Clear();
    m_PreloadingGroupPool.Clear();
}

} // namespace TqGame::AOT::Asset
