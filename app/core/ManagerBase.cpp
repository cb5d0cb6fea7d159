#include "app/core/ManagerBase.h"

#include "engine/core/Log.h"
#include "foundation/collections/UpdateMap.h"
#include "foundation/collections/UpdateSet.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

Collections::UpdateMap<Type, std::shared_ptr<ManagerBase>> s_Managers;
Collections::UpdateSet<IUpdatableManager*> s_Updates;

IUpdatableManager* AsUpdatable(ManagerBase& manager)
{
    return dynamic_cast<IUpdatableManager*>(&manager);
}

void Stop(ManagerBase& manager)
{
    s_Updates.Remove(AsUpdatable(manager));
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
        s_Updates.Add(updatable);
    manager->Enter();
}

void ManagerBase::StopManager(Type type)
{
    if (const std::shared_ptr<ManagerBase> manager = Find(type))
        Log::Guard([&] { Stop(*manager); });
}

void ManagerBase::RemoveManager(Type type)
{
    const std::shared_ptr<ManagerBase> manager = Find(type);
    if (!manager)
        return;
    if (manager->m_Enable)
        Stop(*manager);
    manager->CancelTasks();
    manager->Dispose();
    s_Managers.Remove(type);
}

void ManagerBase::Update()
{
    s_Updates.Update([](IUpdatableManager* manager) {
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
