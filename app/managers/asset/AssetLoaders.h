#pragma once

#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"

#include <deque>

namespace Engine
{
class AudioClip;
class Image;
class Sprite;
class Template;
} // namespace Engine

namespace TqGame::AOT::Asset
{

class AssetGroup;

/// Base of the components whose assets are given back when their object is destroyed.
class AssetHolder : public Engine::Component
{
public:
    /// One that never woke gets no OnDestroy.
    ~AssetHolder() override { ReleaseGroup(); }

protected:
    /// Made on first use.
    [[nodiscard]] AssetGroup& Group();
    void OnDestroy() override { ReleaseGroup(); }

    std::shared_ptr<AssetGroup> m_Group;

private:
    void ReleaseGroup();
};

class AudioLoader final : public AssetHolder
{
public:
    /// Null when there is no such clip.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadAssetAsync(const std::string& audioName);
};

class SceneObjectLoader final : public AssetHolder
{
public:
    /// The template itself; null when there is none.
    Engine::Task<std::shared_ptr<Engine::Template>> LoadAsync(const std::string& name);
    void Release(const std::string& name);
};

/// Keeps copies of templates for reuse. They are its children, and last as long as its object.
class SceneObjectPool final : public Engine::Component
{
public:
    /// The copy that has been idle longest, or a new one. It fails when there is no such template.
    Engine::Task<Engine::Handle<Engine::SceneObject>> Load(std::string name);

    /// Nothing for a name that was never loaded.
    void Recycle(const std::string& name, Engine::Handle<Engine::SceneObject> go);

private:
    /// Adds the loader that holds its templates to its object.
    void Awake() override;

    Engine::Handle<SceneObjectLoader> m_Loader;
    Engine::StringMap<std::deque<Engine::Handle<Engine::SceneObject>>> m_Pools;
};

/// Shows named sprites in the image of its object.
class SpriteLoader final : public AssetHolder
{
public:
    /// The image is hidden until the sprite is there. Of calls that overlap, only the latest takes effect.
    Engine::Task<> SetSprite(std::string spriteName, bool nativeSize);

private:
    void OnEnable() override;
    void OnDisable() override { ForgetRequest(); }
    void OnDestroy() override;

    void Show(Engine::Image& image, std::shared_ptr<Engine::Sprite> sprite) const;
    void ForgetRequest();

    std::optional<std::string> m_SpriteName; ///< Of the call in progress.
    bool m_NativeSize = false;
    std::uint32_t m_LatestCall = 0;
};

} // namespace TqGame::AOT::Asset

namespace TqGame::AOT
{

/// A copy of the named template, which stays with the group. Null without a group; a failure without the template.
Engine::Task<Engine::Handle<Engine::SceneObject>> CreateModelAsync(std::shared_ptr<Asset::AssetGroup> group,
                                                                   std::string name,
                                                                   Engine::Handle<Engine::Transform> parent,
                                                                   bool worldPositionStays = false);

/// The same, at a world position and rotation.
Engine::Task<Engine::Handle<Engine::SceneObject>> CreateModelAsync(std::shared_ptr<Asset::AssetGroup> group,
                                                                   std::string name, Engine::Vector3 position,
                                                                   Engine::Quaternion rotation,
                                                                   Engine::Handle<Engine::Transform> parent);

} // namespace TqGame::AOT
