#pragma once

#include "app/core/App.h"
#include "app/core/AppConfig.h"
#include "app/core/ManagerBase.h"
#include "tests/support/EngineTest.h"

namespace Testing
{

/// Runs the managers that a test names, without a boot. They are ticked in every frame, and removed, the last first,
/// when the test ends.
class AppTest : public EngineTest
{
public:
    explicit AppTest(Engine::Display output = Engine::Display::None, Engine::Int2 screenSize = {1280, 720});
    ~AppTest() override;

    /// Publishes a configuration with these fields, as in `"loginURL": "x", "useServer": true`. A test begins with
    /// one of all defaults.
    Engine::Handle<TqGame::AOT::AppConfig> Configure(const std::string& fields);

    template <typename T>
    T& Add()
    {
        m_Managers.push_back(Engine::TypeOf<T>());
        return static_cast<T&>(
            Engine::Deref(TqGame::AOT::ManagerBase::AddManager(nullptr, TqGame::AOT::ManagerType::Of<T>())));
    }

    /// Adds the manager first if there is none.
    template <typename T>
    T& Start()
    {
        T* manager = TqGame::AOT::ManagerBase::GetManager<T>();
        manager = manager ? manager : &Add<T>();
        TqGame::AOT::ManagerBase::StartManager(Engine::TypeOf<T>());
        return *manager;
    }

    template <typename T>
    void Stop()
    {
        TqGame::AOT::ManagerBase::StopManager(Engine::TypeOf<T>());
    }

    /// Packs these contents, by path, into the packaged content package and starts the asset manager on it.
    TqGame::AOT::Asset::AssetManager& StartAssets(const std::map<std::string, std::string>& content);

    /// A derived fixture whose members the managers use as they end calls this from its own destructor.
    void RemoveManagers();

    /// The files that ship with the application.
    [[nodiscard]] const TempFolder& Packaged() const { return m_Packaged; }

private:
    TempFolder m_Packaged;
    Engine::Handle<TqGame::AOT::AppConfig> m_Config;
    std::vector<Engine::Type> m_Managers;
};

} // namespace Testing
