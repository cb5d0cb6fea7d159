/*
 * Caches asset handles by name for one owner, and feeds a queue of names through such a cache with
 * a limit on parallel loads. Both classes are reused after a release, so each counts its releases:
 * a coroutine notes the count before it waits and compares it afterwards, to tell whether the
 * group still serves the same owner.
 */
#include "app/managers/asset/AssetGroup.h"

#include "app/managers/asset/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/packages/Package.h"
#include "engine/tasks/Wait.h"

namespace TqGame::AOT::Asset
{

using namespace Engine;

// The emptied list counts as a miss in TryGetAssetFromPool, so the next load asks the package
// again.
void AssetGroup::ReleaseAsset(std::string_view assetName)
{
    const auto found = m_Cache.find(assetName);
    if (found != m_Cache.end() && !found->second.empty())
        found->second.erase(found->second.begin());
}

void AssetGroup::Release()
{
    ++m_Releases;
    for (auto& [name, handles] : m_Cache)
        handles.clear();
}

// An empty name is answered with an empty handle, not with nullopt, so the package is never asked
// for it. A hit adds no reference: after two successive loads of a name, one ReleaseAsset empties
// its list.
std::optional<AssetHandle> AssetGroup::TryGetAssetFromPool(const std::string& assetName) const
{
    if (assetName.empty())
    {
        Log::Warning("资源加载错误, 传入的assetName为null");
        return AssetHandle();
    }
    const auto found = m_Cache.find(assetName);
    return found == m_Cache.end() || found->second.empty() ? std::nullopt : std::optional(found->second.front());
}

// The cache knows only names, so the decoder matters on a miss alone; a later load as another
// class gets the handle made by the first.
AssetHandle AssetGroup::Acquire(const std::string& assetName, AssetHandle::Decoder decode)
{
    if (const std::optional<AssetHandle> cached = TryGetAssetFromPool(assetName))
        return *cached;
    AssetHandle handle = Package().Load(assetName, decode, false);
    m_Cache[assetName].push_back(handle);
    return handle;
}

Task<AssetHandle> AssetGroup::AcquireAsync(std::string assetName, AssetHandle::Decoder decode, std::stop_token token)
{
    if (const std::optional<AssetHandle> cached = TryGetAssetFromPool(assetName))
        co_return *cached;

    // Keeps the group alive over the wait, since its members are used afterwards.
    const std::shared_ptr<AssetGroup> self = shared_from_this();
    const std::uint32_t releases = m_Releases;
    const AssetHandle handle = Package().Load(assetName, decode, true);
    const Task<> loaded = WaitUntil({&handle, &AssetHandle::IsDone});
    // For a token that is already stopped, the callback runs right here, before the wait begins.
    const std::stop_callback onStop(token, [&loaded] { Task<>(loaded).Cancel(); });
    try
    {
        co_await loaded;
    }
    catch (const OperationCanceledException&)
    {
        co_return AssetHandle();
    }

    // A stop or a release can also arrive once the load is done. Caching the handle then would put
    // it into a group that may have a new owner.
    if (token.stop_requested() || releases != m_Releases)
        co_return AssetHandle();
    m_Cache[assetName].push_back(handle);
    co_return handle;
}

Engine::Package& AssetGroup::Package()
{
    if (!m_Package)
        m_Package = Packages::Find(AssetManager::PackageName());
    return Deref(m_Package, "content package");
}

void PreloadingGroup::Add(std::string name)
{
    if (!m_Loading)
        m_AssetQueue.push_back(std::move(name));
}

void PreloadingGroup::AddRange(std::span<const std::string> names)
{
    for (const std::string& name : names)
        Add(name);
}

Task<> PreloadingGroup::Start(std::int32_t maxParallelCount)
{
    if (std::exchange(m_Loading, true))
        co_return;

    const std::shared_ptr<PreloadingGroup> self = shared_from_this();
    const auto isSameUse = [this, releases = m_Releases] { return releases == m_Releases; };
    // Clears the flag only for the use that set it; after a release it may belong to the next
    // owner's Start.
    const ScopeExit ended([&] { m_Loading = m_Loading && !isSameUse(); });
    m_Total = static_cast<std::int32_t>(m_AssetQueue.size());
    while (isSameUse() && !m_AssetQueue.empty())
    {
        std::string name = std::move(m_AssetQueue.front());
        m_AssetQueue.pop_front();
        m_Loads.Own(LoadAssetAsync(std::move(name))).Forget();
        // A limit of 0 would hold here even with no load running, hence the minimum of 1.
        while (isSameUse() && m_ParallelCount >= std::max(maxParallelCount, 1))
            co_await NextFrame();
    }
}

void PreloadingGroup::Init(std::shared_ptr<AssetGroup> group)
{
    m_AssetGroup = std::move(group);
    // A Start cut short by Release leaves the flag set, which would block the next owner.
    m_Loading = false;
}

std::shared_ptr<AssetGroup> PreloadingGroup::Release()
{
    ++m_Releases;
    m_AssetQueue.clear();
    m_Loads.CancelTasks();
    return std::move(m_AssetGroup);
}

Task<> PreloadingGroup::LoadAssetAsync(std::string name)
{
    ++m_ParallelCount;
    // Frees the slot on failure and cancellation too; otherwise Start could wait for it forever.
    const ScopeExit ended([this] { --m_ParallelCount; });
    const Task<std::shared_ptr<Engine::Asset>> load =
        Deref(m_AssetGroup, "released preloading group").LoadAssetAsync<Engine::Asset>(std::move(name));
    co_await load;
}

} // namespace TqGame::AOT::Asset
