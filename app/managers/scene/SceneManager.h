#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/scene/SceneBase.h"

namespace TqGame::AOT::Scene
{

/// Keeps the global scene and any number of additive scenes on top of it, one of which is current. Two operations on
/// one name must not overlap. Naming the global scene is an error line and does nothing.
class SceneManager final : public ManagerBase
{
public:
    static constexpr const char* k_GameSceneName = "game";

    [[nodiscard]] const std::shared_ptr<SceneBase>& Current() const { return m_Current; }

    /// Loads the global scene anew, in place of every other.
    Engine::Task<> HomeGameScene();

    /// These three load a scene unless it is loaded, and give its object; null when that is no `T`. The first leaves
    /// the current scene alone, the second makes this one current, and the third also unloads the other additive ones.
    template <std::derived_from<SceneBase> T>
    Engine::Task<std::shared_ptr<T>> AppendScene(std::string sceneName)
    {
        return OpenAs<T>(std::move(sceneName), Role::Appended);
    }

    template <std::derived_from<SceneBase> T>
    Engine::Task<std::shared_ptr<T>> SwitchScene(std::string sceneName)
    {
        return OpenAs<T>(std::move(sceneName), Role::Current);
    }

    template <std::derived_from<SceneBase> T>
    Engine::Task<std::shared_ptr<T>> HomeScene(std::string sceneName)
    {
        return OpenAs<T>(std::move(sceneName), Role::Only);
    }

    /// If it was current, the global scene becomes current without its OnActive.
    Engine::Task<> UnloadScene(std::string sceneName);

private:
    using Shared = std::shared_ptr<SceneBase>;
    using Factory = Shared (*)();

    enum class Role
    {
        Appended,
        Current,
        Only
    };

    void OnExit() override;

    template <typename T>
    Engine::Task<std::shared_ptr<T>> OpenAs(std::string sceneName, Role role)
    {
        const Engine::Task<Shared> open =
            Open(std::move(sceneName), role, []() -> Shared { return std::make_shared<T>(); });
        const Shared scene = co_await open;
        co_return std::dynamic_pointer_cast<T>(scene);
    }

    Engine::Task<Shared> Open(std::string sceneName, Role role, Factory create);

    /// Takes it out of the table until it has loaded, or makes it.
    [[nodiscard]] Shared GetScene(const std::string& sceneName, Factory create);
    [[nodiscard]] Shared Find(const std::string& sceneName) const;
    void MakeCurrent(const Shared& scene);
    Engine::Task<> Discard(Shared scene);
    Engine::Task<> DiscardAdditiveScenes();

    Shared m_GameScene;
    Shared m_Current;
    std::vector<Shared> m_Scenes; ///< The additive ones, in the order they were entered.
};

} // namespace TqGame::AOT::Scene
