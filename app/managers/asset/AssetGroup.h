#pragma once

#include "engine/core/Text.h"
#include "engine/packages/AssetHandle.h"

#include <deque>
#include <stop_token>

namespace Engine
{
class Package;
}

namespace TqGame::AOT::Asset
{

/// Holds the assets that its owner loaded, answers a repeated load itself, and lets go of them all at once. A load
/// gives null for a missing asset or one of another class, and that answer is kept like any other.
class AssetGroup final : public std::enable_shared_from_this<AssetGroup>
{
public:
    template <std::derived_from<Engine::Asset> T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName)
    {
        return Acquire(assetName, Engine::AssetHandle::DecoderOf<T>()).template As<T>();
    }

    /// Also gives null when `token` is stopped or the group is released first. Two loads of a name that are under way
    /// together each add a reference.
    template <std::derived_from<Engine::Asset> T>
    Engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetName, std::stop_token token = {})
    {
        const Engine::Task<Engine::AssetHandle> load =
            AcquireAsync(std::move(assetName), Engine::AssetHandle::DecoderOf<T>(), std::move(token));
        const Engine::AssetHandle handle = co_await load;
        co_return handle.As<T>();
    }

    /// Drops the name's oldest reference, if it has one.
    void ReleaseAsset(std::string_view assetName);

    /// For the manager: drops every reference.
    void Release();

private:
    /// Nothing when the package has to be asked.
    [[nodiscard]] std::optional<Engine::AssetHandle> TryGetAssetFromPool(const std::string& assetName) const;
    Engine::AssetHandle Acquire(const std::string& assetName, Engine::AssetHandle::Decoder decode);
    Engine::Task<Engine::AssetHandle> AcquireAsync(std::string assetName, Engine::AssetHandle::Decoder decode,
                                                   std::stop_token token);
    [[nodiscard]] Engine::Package& Package();

    /// The references of each name, oldest first. Emptied lists stay, for whoever loads the name next.
    Engine::StringMap<std::vector<Engine::AssetHandle>> m_Cache;
    std::shared_ptr<Engine::Package> m_Package;
    std::uint32_t m_Releases = 0;
};

/// Loads a queue of names ahead of need, a few at a time, and holds them until it is released.
class PreloadingGroup final : public std::enable_shared_from_this<PreloadingGroup>
{
public:
    /// The length of the queue at the last Start, and how many of those loads have been started.
    [[nodiscard]] std::int32_t Total() const { return m_Total; }
    [[nodiscard]] std::int32_t CompletedCount() const
    {
        return m_Total - static_cast<std::int32_t>(m_AssetQueue.size());
    }

    /// These are ignored while a Start is running.
    void Add(std::string name);
    void AddRange(std::span<const std::string> names);

    /// Ends when the last load has been started, and at once while another Start is running. Less than 1 counts as 1.
    Engine::Task<> Start(std::int32_t maxParallelCount);

    /// Loads that have been started still finish.
    void Cancel() { m_AssetQueue.clear(); }

    /// For the manager's pool.
    void Init(std::shared_ptr<AssetGroup> group);
    [[nodiscard]] std::shared_ptr<AssetGroup> Release();

private:
    Engine::Task<> LoadAssetAsync(std::string name);

    std::int32_t m_Total = 0;
    std::deque<std::string> m_AssetQueue;
    std::shared_ptr<AssetGroup> m_AssetGroup;
    bool m_Loading = false;
    std::int32_t m_ParallelCount = 0;
    std::uint32_t m_Releases = 0;
    Engine::TaskOwner m_Loads;
};

} // namespace TqGame::AOT::Asset
