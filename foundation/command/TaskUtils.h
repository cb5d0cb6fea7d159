#pragma once

#include "engine/core/Delegate.h"
#include "engine/tasks/Task.h"

/// Pool tasks that report their failures, and a queue of callbacks that the scripts pump themselves.
namespace TqGame::TqTask::TaskUtils
{

using CallBackHandler = Engine::Action<>;

/// "Namespace.Class.Method"; empty for no method.
template <typename Signature>
[[nodiscard]] std::string GetMethodName(const Engine::Delegate<Signature>& method)
{
    return method.MethodName();
}

/// Runs `action` on the pool. A failure is logged under `methodName`, by default the action's own, and the task
/// still succeeds.
Engine::Task<> Run(Engine::Action<> action, std::string methodName = {});

namespace Detail
{
Engine::Task<> RunAsync(Engine::Delegate<Engine::Task<>()> function);
}

/// The same for a function that returns a task. It starts on the pool; like any task, it resumes on the main thread.
template <typename Function>
    requires std::same_as<std::invoke_result_t<Function&>, Engine::Task<>>
Engine::Task<> Run(Function function)
{
    return Detail::RunAsync(std::move(function));
}

/// One error entry that describes a pool task's failure.
void LogException(const std::exception_ptr& failure, std::string_view methodName);

/// From any thread.
void AddMainThreadCallBack(CallBackHandler handler);

/// Runs the queue until it is empty. What a handler throws reaches the caller, and the rest stay queued.
void UpdateMainThreadCallBack();

} // namespace TqGame::TqTask::TaskUtils
