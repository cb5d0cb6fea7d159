/*
 * Turns a packaged scene file into a Scene, at once or one frame later, and destroys scenes after
 * a frame's wait. LoadAsync is Load between two progress reports.
 */
#include "engine/packages/SceneLoader.h"

#include "engine/io/PackagedFiles.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"

namespace Engine::SceneLoader
{
namespace
{

class PackagedSource final : public AssetSource
{
    Bytes ReadFile(const std::string& path) override { return PackagedFiles::ReadAll(path); }
};

void Report(const Action<float>& progress, float value)
{
    if (progress)
        progress(value);
}

} // namespace

Handle<Scene> Load(const std::string& name, LoadSceneMode mode)
{
    return Scene::Load(*std::make_shared<PackagedSource>()->Load<SceneAsset>("scenes/" + name + ".scene.json"), mode);
}

Task<Handle<Scene>> LoadAsync(std::string name, LoadSceneMode mode, Action<float> progress)
{
    Report(progress, 0);
    co_await NextFrame();
    const Handle<Scene> scene = Load(name, mode);
    Report(progress, 1);
    co_return scene;
}

Task<> UnloadAsync(Handle<Scene> scene, Action<float> progress)
{
    Report(progress, 0);
    if (scene)
        co_await NextFrame();
    // Asked again because the scene may have been destroyed by others during the frame that was
    // waited for.
    if (scene)
        scene->DestroyNow();
    Report(progress, 1);
}

} // namespace Engine::SceneLoader
