#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"

namespace Engine
{

class PackageContent;

/// Any file of a package, as its bytes.
class RawFile final : public Asset
{
public:
    explicit RawFile(Bytes data) : Asset(TypeOf<RawFile>()), Data(std::move(data)) {}

    [[nodiscard]] static std::shared_ptr<RawFile> Load(AssetSource& source, const std::string& path)
    {
        return std::make_shared<RawFile>(source.ReadBytes(path));
    }

    [[nodiscard]] std::size_t ByteSize() const override { return Data.size(); }

    Bytes Data;
};

/// One counted reference to a load from a package: while any copy is left, the asset and its bundles stay in memory.
/// Dropping the last copy ends a load that is still under way. A load that fails logs why, and has no asset.
class AssetHandle
{
public:
    using Decoder = std::shared_ptr<Asset> (*)(AssetSource&, const std::string& path);

    /// None for `Asset` itself: such a load brings in the bundles, and decodes once a class is asked for.
    template <std::derived_from<Asset> T>
    [[nodiscard]] static Decoder DecoderOf()
    {
        if constexpr (std::same_as<T, Asset>)
            return nullptr;
        else
            return [](AssetSource& source, const std::string& path) -> std::shared_ptr<Asset> {
                return source.Load<T>(path);
            };
    }

    AssetHandle() = default;

    /// For the package. `content` is null while it has no manifest.
    AssetHandle(std::shared_ptr<PackageContent> content, std::string location, Decoder decode, bool inBackground);

    [[nodiscard]] bool IsDone() const { return Done().IsDone(); }

    /// Succeeds however the load ends. Keep the handle while waiting.
    Task<> Done() const;

    /// 0 to 1, by bundles.
    [[nodiscard]] float Progress() const;
    [[nodiscard]] std::string Error() const;

    /// Null while it is loading, when it failed, and when it is something else.
    template <std::derived_from<Asset> T>
    [[nodiscard]] std::shared_ptr<T> As() const
    {
        return std::dynamic_pointer_cast<T>(Decoded(DecoderOf<T>()));
    }

    void Release() { m_Load = nullptr; }

private:
    struct Load;

    [[nodiscard]] std::shared_ptr<Asset> Decoded(Decoder decode) const;

    std::shared_ptr<Load> m_Load;
};

/// A scene from a package, which holds the scene's bundles until it is unloaded.
class SceneHandle final : public TaskOwner
{
public:
    SceneHandle(AssetHandle asset, LoadSceneMode mode) : m_Asset(std::move(asset)), m_Done(Build(mode)) {}

    /// Fails when the scene cannot be loaded.
    Task<> Done() const { return m_Done; }
    [[nodiscard]] float Progress() const { return m_Done.IsDone() ? 1 : m_Asset.Progress(); }

    /// Makes it the scene that new objects go to, if it is loaded.
    void Activate() const;

    /// Ends at once for a scene that is gone already.
    Task<> UnloadAsync();

private:
    Task<> Build(LoadSceneMode mode);

    AssetHandle m_Asset;
    Handle<Scene> m_Scene;
    Task<> m_Done;
};

} // namespace Engine
