#include "app/managers/scene/SceneBase.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "engine/packages/SceneLoader.h"

namespace TqGame::AOT::Scene
{

using namespace Engine;

Task<> SceneBase::LoadScene(std::string sceneName, LoadSceneMode mode)
{
    if (std::exchange(m_Loading, true))
        co_return;
    m_SceneName = std::move(sceneName);
    if (!std::exchange(m_Created, true))
    {
        const Task<> load = LoadSceneInternal(m_SceneName, mode);
        co_await load;
    }
    m_Loading = false;
}

Task<> SceneBase::UnloadScene()
{
    if (!m_Created)
        co_return;
    if (m_Active)
        OnDeactive();
    co_await UnloadSceneInternal();
}

void SceneBase::SetActive(bool active)
{
    if (std::exchange(m_Active, active) != active)
        active ? OnActive() : OnDeactive();
}

Task<> BuiltinScene::LoadSceneInternal(std::string sceneName, LoadSceneMode mode)
{
    const auto load = SceneLoader::LoadAsync(std::move(sceneName), mode, {this, &BuiltinScene::Report});
    m_Scene = co_await load;
}

Task<> BuiltinScene::UnloadSceneInternal()
{
    // By reference: after a restart its name is that of the scene which replaced it.
    return Own(SceneLoader::UnloadAsync(m_Scene, {this, &BuiltinScene::Report}));
}

void BuiltinScene::OnActive()
{
    if (m_Scene)
        Engine::Scene::SetActive(m_Scene);
}

float PackageScene::Progress() const
{
    return m_Handle ? m_Handle->Progress() : 0;
}

Task<> PackageScene::LoadSceneInternal(std::string sceneName, LoadSceneMode mode)
{
    m_Handle = Deref(App::Asset(), "asset manager").LoadSceneAsync(sceneName, mode);
    return m_Handle->Done();
}

Task<> PackageScene::UnloadSceneInternal()
{
    return m_Handle ? m_Handle->UnloadAsync() : Task<>();
}

void PackageScene::OnActive()
{
    if (m_Handle)
        m_Handle->Activate();
}

} // namespace TqGame::AOT::Scene
