#include "app/managers/scene/SceneManager.h"

#include "engine/core/Log.h"

namespace TqGame::AOT::Scene
{

using namespace Engine;

Task<> SceneManager::HomeGameScene()
{
    const Shared scene = std::make_shared<BuiltinScene>();
    scene->Init();
    const Task<> load = scene->LoadScene(k_GameSceneName, LoadSceneMode::Single);
    co_await load;
    scene->SetActive(true);

    if (const Shared previous = m_GameScene; previous && previous != m_Current)
    {
        previous->SetActive(false);
        co_await previous->UnloadScene();
    }
    m_GameScene = scene;
    MakeCurrent(scene);
    co_await DiscardAdditiveScenes();
}

Task<> SceneManager::UnloadScene(std::string sceneName)
{
    if (sceneName == k_GameSceneName)
    {
        Log::Error("不能手动卸载场景[" + sceneName + "],因为它是默认全局场景");
        return {};
    }
    const Shared scene = Find(sceneName);
    if (!scene)
        return {};
    if (scene == m_Current)
        m_Current = m_GameScene;
    return Discard(scene);
}

void SceneManager::OnExit()
{
    m_Scenes.clear();
    m_Current = nullptr;
}

Task<SceneManager::Shared> SceneManager::Open(std::string sceneName, Role role, Factory create)
{
    if (sceneName == k_GameSceneName)
    {
        Log::Error("不能手动加载场景[game],因为它是默认全局场景");
        co_return nullptr;
    }

    const Shared scene = GetScene(sceneName, create);
    const Task<> load = scene->LoadScene(sceneName, LoadSceneMode::Additive);
    co_await load;
    if (role != Role::Appended)
        MakeCurrent(scene);
    if (role == Role::Only)
        co_await DiscardAdditiveScenes();

    if (Find(sceneName))
        throw ArgumentException(Format("The scene '{0}' was loaded twice at once.", sceneName));
    m_Scenes.push_back(scene);
    co_return scene;
}

SceneManager::Shared SceneManager::GetScene(const std::string& sceneName, Factory create)
{
    Shared scene = Find(sceneName);
    if (std::erase(m_Scenes, scene) == 0)
    {
        scene = create();
        scene->Init();
    }
    return scene;
}

SceneManager::Shared SceneManager::Find(const std::string& sceneName) const
{
    const auto found = std::ranges::find(m_Scenes, sceneName, &SceneBase::SceneName);
    return found == m_Scenes.end() ? nullptr : *found;
}

void SceneManager::MakeCurrent(const Shared& scene)
{
    if (scene == m_Current)
        return;
    scene->SetActive(true);
    if (const Shared previous = m_Current)
        previous->SetActive(false);
    m_Current = scene;
}

Task<> SceneManager::Discard(Shared scene)
{
    co_await scene->UnloadScene();
    scene->Dispose();
    std::erase(m_Scenes, scene);
}

Task<> SceneManager::DiscardAdditiveScenes()
{
    while (!m_Scenes.empty())
    {
        const Task<> discard = Discard(m_Scenes.front());
        co_await discard;
    }
}

} // namespace TqGame::AOT::Scene
