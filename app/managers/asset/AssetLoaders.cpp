/*
 * Gives scene components their own asset group, so that what they load lives as long as they do.
 * AssetHolder takes a group from the manager on first use and returns it once; the loaders derive
 * from it, while SceneObjectPool adds a SceneObjectLoader to its object to hold the templates it
 * copies. The free CreateModelAsync functions do the same copying with a group that the caller
 * owns.
 */
#include "app/managers/asset/AssetLoaders.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT
{

using namespace Engine;

namespace
{

const ComponentRegistration<Asset::AudioLoader> k_AudioLoader;
const ComponentRegistration<Asset::SceneObjectLoader> k_SceneObjectLoader;
const ComponentRegistration<Asset::SceneObjectPool> k_SceneObjectPool;
const ComponentRegistration<Asset::SpriteLoader> k_SpriteLoader;

// Loads report a missing template as null; this turns it into an exception that names the
// template.
const Template& Require(const std::shared_ptr<Template>& origin, const std::string& name)
{
    if (!origin)
        throw ArgumentException("There is no template '" + name + "' to instantiate.");
    return *origin;
}

} // namespace

namespace Asset
{

AssetGroup& AssetHolder::Group()
{
    if (!m_Group)
        m_Group = Deref(App::Asset(), "asset manager").CreateAssetGroup();
    return *m_Group;
}

void AssetHolder::ReleaseGroup()
{
    // The member is emptied first, so the destructor's call after OnDestroy finds nothing and the
    // group cannot enter the pool twice. Without a manager the reference is merely dropped.
    if (const auto group = std::exchange(m_Group, nullptr); group && App::Asset())
        App::Asset()->ReleaseAssetGroup(group);
}

Task<std::shared_ptr<AudioClip>> AudioLoader::LoadAssetAsync(const std::string& audioName)
{
    return Group().LoadAssetAsync<AudioClip>(audioName);
}

Task<std::shared_ptr<Template>> SceneObjectLoader::LoadAsync(const std::string& name)
{
    return Group().LoadAssetAsync<Template>(name);
}

void SceneObjectLoader::Release(const std::string& name)
{
    Group().ReleaseAsset(name);
}

void SceneObjectPool::Awake()
{
    m_Loader = Owner().AddComponent<SceneObjectLoader>();
}

Task<Handle<SceneObject>> SceneObjectPool::Load(std::string name)
{
    // This creates the name's entry even before anything is loaded, and Recycle accepts only names
    // that have one.
    auto& idle = m_Pools[name];
    // Idle copies can be destroyed from outside; their handles then test false and must not be
    // handed out.
    std::erase_if(idle, [](Handle<SceneObject> copy) { return !copy; });
    if (!idle.empty())
    {
        const Handle<SceneObject> oldest = idle.front();
        idle.pop_front();
        oldest->SetActive(true);
        co_return oldest;
    }

    if (!m_Loader) // it never woke, or its loader was taken off
        m_Loader = Owner().AddComponent<SceneObjectLoader>();
    const std::shared_ptr<Template> origin = co_await m_Loader->LoadAsync(name);
    co_return Require(origin, name).Instantiate(GetTransform());
}

// Looking the name up with find keeps an unknown one from gaining a pool. Such an object is left
// as it is, still active.
void SceneObjectPool::Recycle(const std::string& name, Handle<SceneObject> go)
{
    const auto pool = m_Pools.find(name);
    if (pool == m_Pools.end() || !go)
        return;
    pool->second.push_back(go);
    go->SetActive(false);
}

Task<> SpriteLoader::SetSprite(std::string spriteName, bool nativeSize)
{
    const Handle<Image> image = Owner().GetComponent<Image>();
    if (!image)
        co_return;
    image->SetEnabled(false);
    m_SpriteName = spriteName;
    m_NativeSize = nativeSize;
    // If call 2 starts while call 1 is loading, the member becomes 2; call 1 resumes, finds 1 != 2
    // and leaves the image to call 2.
    const std::uint32_t call = ++m_LatestCall;

    const std::shared_ptr<Sprite> sprite = co_await Group().LoadAssetAsync<Sprite>(spriteName);
    if (call != m_LatestCall || !image)
        co_return;
    // Show reads the native-size flag, so the request may be forgotten only after it.
    Show(*image, sprite);
    ForgetRequest();
    image->SetEnabled(true);
}

// A name is set here only if a SetSprite call is still loading. The sprite is then loaded without
// waiting, and the name is kept because that call clears it when it finishes.
void SpriteLoader::OnEnable()
{
    if (const Handle<Image> image = Owner().GetComponent<Image>(); image && m_SpriteName)
        Show(*image, Group().LoadAsset<Sprite>(std::string(*m_SpriteName)));
}

void SpriteLoader::OnDestroy()
{
    // While the application shuts down, the asset manager releases all groups itself.
    if (!App::Running())
        m_Group.reset();
    // If the group was dropped above, the base finds none and returns nothing to the manager.
    AssetHolder::OnDestroy();
}

void SpriteLoader::Show(Image& image, std::shared_ptr<Sprite> sprite) const
{
    image.SetSprite(std::move(sprite));
    if (m_NativeSize)
        image.SetNativeSize();
}

void SpriteLoader::ForgetRequest()
{
    m_SpriteName.reset();
    m_NativeSize = false;
}

} // namespace Asset

// The parameters are taken by value because the coroutine still needs them after the wait, when
// the caller's own may be gone.
Task<Handle<SceneObject>> CreateModelAsync(std::shared_ptr<Asset::AssetGroup> group, std::string name,
                                           Handle<Transform> parent, bool worldPositionStays)
{
    if (!group)
        co_return nullptr;
    const std::shared_ptr<Template> origin = co_await group->LoadAssetAsync<Template>(name);
    co_return Require(origin, name).Instantiate(parent, worldPositionStays);
}

Task<Handle<SceneObject>> CreateModelAsync(std::shared_ptr<Asset::AssetGroup> group, std::string name, Vector3 position,
                                           Quaternion rotation, Handle<Transform> parent)
{
    if (!group)
        co_return nullptr;
    const std::shared_ptr<Template> origin = co_await group->LoadAssetAsync<Template>(name);
    co_return Require(origin, name).Instantiate(position, rotation, parent);
}

} // namespace TqGame::AOT
