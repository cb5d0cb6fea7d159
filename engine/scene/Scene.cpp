/*
 * Owns the loaded scenes in one static list and hands out handles to them. Destruction has two
 * steps: DestroyNow moves what is destroyed into s_Scenes.Destroyed, and FreeDestroyed releases
 * the memory later. Load fills a new scene first and wakes it only after the replaced ones are
 * gone.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Engine
{
namespace
{

struct Scenes
{
    std::vector<std::unique_ptr<Scene>> Loaded;
    std::vector<std::unique_ptr<Object>> Destroyed;
    Handle<Scene> Active;
    Handle<Scene> Persistent;
};

Scenes s_Scenes;

} // namespace

Handle<Scene> Scene::Load(const SceneAsset& asset, LoadSceneMode mode)
{
    const Handle<Scene> scene = Create(asset.Name());
    ObjectBuilder builder(asset, *scene);
    try
    {
        builder.Build(nullptr);
    }
    catch (...)
    {
        scene->DestroyNow();
        throw;
    }

    if (mode == LoadSceneMode::Single)
    {
        // Set before the unloading, because a callback that creates a root object puts it in the
        // active scene, which must not be one on its way out.
        s_Scenes.Active = scene;
        UnloadOthers(scene);
    }
    builder.Wake();
    return scene;
}

Handle<Scene> Scene::Active()
{
    // Searches only when no scene is active, and passes over the persistent one: with Persistent,
    // A and B loaded, A becomes active.
    for (auto scene = s_Scenes.Loaded.begin(); !s_Scenes.Active && scene != s_Scenes.Loaded.end(); ++scene)
    {
        if (scene->get() != s_Scenes.Persistent.Get())
            s_Scenes.Active = scene->get();
    }
    if (!s_Scenes.Active)
        s_Scenes.Active = Create("Untitled");
    return s_Scenes.Active;
}

void Scene::SetActive(Handle<Scene> scene)
{
    s_Scenes.Active = *scene;
}

Handle<Scene> Scene::Persistent()
{
    if (!s_Scenes.Persistent)
        s_Scenes.Persistent = Create("Persistent");
    return s_Scenes.Persistent;
}

std::vector<Handle<Scene>> Scene::All()
{
    std::vector<Handle<Scene>> scenes;
    std::ranges::transform(s_Scenes.Loaded, std::back_inserter(scenes), &std::unique_ptr<Scene>::get);
    return scenes;
}

void Scene::DestroyNow()
{
    while (!m_Roots.empty())
        m_Roots.front()->DestroyNow();
    if (!IsAlive())
        return;

    Unregister();
    const auto place = std::ranges::find(s_Scenes.Loaded, this, &std::unique_ptr<Scene>::get);
    Bury(std::move(*place));
    s_Scenes.Loaded.erase(place);
}

// The exchange empties the slot before the destructor runs, since a push from inside it may move
// the vector's storage.
void Scene::FreeDestroyed()
{
    // By index, since a destructor may destroy something more; oldest first, so a component goes before its object.
    for (std::size_t i = 0; i < s_Scenes.Destroyed.size(); ++i)
        std::exchange(s_Scenes.Destroyed[i], nullptr).reset();
    s_Scenes.Destroyed.clear();
}

void Scene::UnloadAll()
{
    UnloadOthers(nullptr);
    // Takes the persistent scene, and scenes that callbacks made during the unloading.
    while (!s_Scenes.Loaded.empty())
        s_Scenes.Loaded.front()->DestroyNow();
}

Scene& Scene::Create(std::string name)
{
    return *s_Scenes.Loaded.emplace_back(new Scene(std::move(name)));
}

void Scene::UnloadOthers(Handle<Scene> kept)
{
    // All returns a copy, so erasing from Loaded does not disturb the loop. A callback may have
    // unloaded a later scene, hence the test.
    for (const Handle<Scene> scene : All())
    {
        if (scene && scene != kept && scene != s_Scenes.Persistent)
            scene->DestroyNow();
    }
}

void Scene::Bury(std::unique_ptr<Object> destroyed)
{
    s_Scenes.Destroyed.push_back(std::move(destroyed));
}

} // namespace Engine
