#include "app/core/ManagerBase.h"

#include "engine/core/Log.h"
#include "foundation/collections/UpdateMap.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

Collections::UpdateMap<Type, std::shared_ptr<ManagerBase>> s_Managers;

// The started managers that take the tick, in start order. They are known by class, not by address: a stopped
// manager keeps its place until the next tick, and a manager made meanwhile at a freed address must not inherit it.
Collections::UpdateMap<Type, IUpdatableManager*> s_Updates;

IUpdatableManager* AsUpdatable(ManagerBase& manager)
{
    return dynamic_cast<IUpdatableManager*>(&manager);
}

void Stop(Type type, ManagerBase& manager)
{
    s_Updates.Remove(type);
    manager.Exit();
}

} // namespace

std::shared_ptr<ManagerBase> ManagerBase::Find(Type type)
{
    return s_Managers.TryGetValue(type).value_or(nullptr);
}

ManagerBase* ManagerBase::AddManager(AOT::App* app, const ManagerType& type)
{
    try
    {
        const std::shared_ptr<ManagerBase> manager = type.Create();
        s_Managers.Add(type, manager);
        manager->Init(app);
        return manager.get();
    }
    catch (...)
    {
        const ExceptionInfo failure(std::current_exception());
        Log::Error("添加 ManagerBase 类型出错：{0}", type.Id);
        Log::Error(failure.Message);
        Log::Error(failure.StackTrace);
        Log::Error(ExceptionInfo(failure.Inner).ToString());
        return nullptr;
    }
}

void ManagerBase::StartManager(Type type)
{
    const std::shared_ptr<ManagerBase> manager = Find(type);
    if (!manager)
        return;
    Log::Info("启动管理器{0}", type);
    if (IUpdatableManager* updatable = AsUpdatable(*manager))
        s_Updates.Set(type, updatable);
    manager->Enter();
}

void ManagerBase::StopManager(Type type)
{
    if (const std::shared_ptr<ManagerBase> manager = Find(type))
        Log::Guard([&] { Stop(type, *manager); });
}

void ManagerBase::RemoveManager(Type type)
{
    const std::shared_ptr<ManagerBase> manager = Find(type);
    if (!manager)
        return;
    if (manager->m_Enable)
        Stop(type, *manager);
    manager->CancelTasks();
    manager->Dispose();
    s_Managers.Remove(type);

    // The places of the managers that were ticked end with the last of them, so the next ones tick in their own order.
    if (s_Managers.Count() == 0)
        s_Updates.Clear();
}

void ManagerBase::Update()
{
    s_Updates.UpdateValue([](IUpdatableManager* manager) {
        if (manager->Enable())
            manager->Update();
    });
}

void ManagerBase::Init(AOT::App* app)
{
    m_App = app;
    OnCreate();
}

void ManagerBase::Enter()
{
    m_Enable = true;
    OnEnter();
}

void ManagerBase::Exit()
{
    OnExit();
    m_Enable = false;
}

void ManagerBase::Dispose()
{
    OnDispose();
}

} // namespace TqGame::AOT
