#pragma once

#include "engine/core/Type.h"
#include "engine/tasks/Task.h"

#include <memory>

namespace TqGame::AOT
{

class App;
class ManagerBase;

/// What ManagerBase answers on behalf of IUpdatableManager.
class IManager
{
public:
    virtual ~IManager() = default;

    /// True while started.
    [[nodiscard]] virtual bool Enable() const = 0;
};

/// A manager that also derives from this is ticked once a frame, while it is started and the app is running.
class IUpdatableManager : public virtual IManager
{
public:
    virtual void Update() = 0;
};

/// A manager class as a value, for the lists that managers are made from.
struct ManagerType
{
    template <typename T>
    [[nodiscard]] static ManagerType Of()
    {
        return {Engine::TypeOf<T>(), []() -> std::shared_ptr<ManagerBase> { return std::make_shared<T>(); }};
    }

    operator Engine::Type() const { return Id; }

    Engine::Type Id;
    std::shared_ptr<ManagerBase> (*Create)();
};

/// Base of every manager, and the registry that holds one of each class. A manager is created once, started and
/// stopped any number of times, and removed. Its coroutines end when it is removed.
class ManagerBase : public virtual IManager, public Engine::TaskOwner
{
public:
    /// The manager of exactly that class, or null.
    template <std::derived_from<ManagerBase> T>
    [[nodiscard]] static T* GetManager()
    {
        return static_cast<T*>(Find(Engine::TypeOf<T>()).get());
    }

    [[nodiscard]] static std::shared_ptr<ManagerBase> Find(Engine::Type type);

    /// A failure is logged and gives null. A manager whose OnCreate failed stays registered.
    static ManagerBase* AddManager(AOT::App* app, const ManagerType& type);

    /// These three ignore a class that is not registered. Only StopManager catches what a hook throws.
    static void StartManager(Engine::Type type);
    static void StopManager(Engine::Type type);
    static void RemoveManager(Engine::Type type);

    /// Ticks the started managers, in start order.
    static void Update();

    [[nodiscard]] bool Enable() const final { return m_Enable; }

    /// The same steps on one manager, leaving the registry and the tick alone.
    void Init(AOT::App* app);
    void Enter();
    void Exit();
    void Dispose();

protected:
    ManagerBase() = default;

    [[nodiscard]] AOT::App* App() const { return m_App; }

    /// Once, before any manager is started.
    virtual void OnCreate() {}
    virtual void OnEnter() {}

    /// Also without an OnEnter before it: after a failed boot, every manager is stopped all the same.
    virtual void OnExit() {}
    virtual void OnDispose() {}

private:
    AOT::App* m_App = nullptr;
    bool m_Enable = false;
};

} // namespace TqGame::AOT
