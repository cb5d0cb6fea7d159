#pragma once

#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"

namespace Engine
{
class SceneHandle;
}

namespace TqGame::AOT::Scene
{

/// A scene as the scripts see it: they derive from one of the two kinds below and override the hooks. An object loads
/// its scene only once in its life.
class SceneBase : public Engine::TaskOwner
{
public:
    virtual ~SceneBase() = default;

    [[nodiscard]] const std::string& SceneName() const { return m_SceneName; }

    /// Of its load or unload, 0 to 1.
    [[nodiscard]] virtual float Progress() const = 0;

protected:
    virtual Engine::Task<> LoadSceneInternal(std::string sceneName, Engine::LoadSceneMode mode) = 0;
    virtual Engine::Task<> UnloadSceneInternal() = 0;

    virtual void OnCreate() {}

    /// When the current scene changes, the new one's OnActive comes before the old one's OnDeactive.
    virtual void OnActive() {}
    virtual void OnDeactive() {}
    virtual void OnDispose() {}

private:
    friend class SceneManager;

    void Init() { OnCreate(); }
    Engine::Task<> LoadScene(std::string sceneName, Engine::LoadSceneMode mode);
    Engine::Task<> UnloadScene();
    void SetActive(bool active);
    void Dispose() { OnDispose(); }

    std::string m_SceneName;
    bool m_Active = false;
    bool m_Created = false; ///< Its load has been started.
    bool m_Loading = false;
};

/// A scene that ships with the application.
class BuiltinScene : public SceneBase
{
public:
    [[nodiscard]] float Progress() const override { return m_Progress; }
    void Report(float value) { m_Progress = value; }

protected:
    Engine::Task<> LoadSceneInternal(std::string sceneName, Engine::LoadSceneMode mode) override;
    Engine::Task<> UnloadSceneInternal() override;
    void OnActive() override;

private:
    float m_Progress = 0;
    Engine::Handle<Engine::Scene> m_Scene;
};

/// A scene of the content package.
class PackageScene : public SceneBase
{
public:
    [[nodiscard]] float Progress() const override;

protected:
    Engine::Task<> LoadSceneInternal(std::string sceneName, Engine::LoadSceneMode mode) override;
    Engine::Task<> UnloadSceneInternal() override;
    void OnActive() override;

private:
    std::shared_ptr<Engine::SceneHandle> m_Handle;
};

} // namespace TqGame::AOT::Scene
