/*
 * Runs work on the job pool and turns its exceptions into log entries, so awaiting such a task
 * does not rethrow them. Plain actions are wrapped in a try block inside the job, while functions
 * that return a task go through a coroutine that awaits them and catches. Separately, a concurrent
 * queue collects callbacks from any thread until someone pumps it.
 */
#include "foundation/command/TaskUtils.h"

#include "engine/core/ConcurrentQueue.h"
#include "engine/core/StackTrace.h"
#include "engine/jobs/Jobs.h"
#include "foundation/utils/Logger.h"

namespace TqGame::TqTask::TaskUtils
{
namespace
{

Engine::ConcurrentQueue<CallBackHandler> MainThreadCallBackQueue;

// Takes the function by value, so that it lives in the coroutine's frame for as long as the
// awaited task needs it.
Engine::Task<> ReportFailure(Engine::Delegate<Engine::Task<>()> function)
{
    try
    {
        co_await function();
    }
    catch (...)
    {
        LogException(std::current_exception(), GetMethodName(function));
    }
}

} // namespace

Engine::Task<> Run(Engine::Action<> action, std::string methodName)
{
    if (!action)
        return {};
    return Engine::Jobs::Run([action = std::move(action), methodName = std::move(methodName)] {
        try
        {
            action();
        }
        catch (...)
        {
            LogException(std::current_exception(), methodName.empty() ? GetMethodName(action) : methodName);
        }
    });
}

Engine::Task<> Detail::RunAsync(Engine::Delegate<Engine::Task<>()> function)
{
    if (!function)
        co_return;
    // A shared slot carries the inner task out of the job. The first await guarantees that the
    // slot has been filled, and the second waits for the function itself to finish; reading the
    // slot earlier would race with the pool thread.
    const auto started = std::make_shared<Engine::Task<>>();
    const Engine::Task<> starting = Engine::Jobs::Run([started, function] { *started = ReportFailure(function); });
    co_await starting;
    co_await *started;
}

void LogException(const std::exception_ptr& failure, std::string_view methodName)
{
    // A pool task has one failure, so the list of inner ones has one entry.
    const Engine::ExceptionInfo inner(failure);
    const std::string outer =
        Engine::Format("=====> 并行任务出错 <=====\n 错误方法：{0}\n Message: \n{1} \n StackTrace: \n {2}", methodName,
                       "One or more errors occurred. (" + inner.Message + ")", Engine::StackTrace());
    Logger::LogError(Engine::Format(
        "{0}\n InnerExceptions [{1}]: \n Message:\n{2}\nInnerException: \n{3}\nSource: \n {4} \n StackTrace: \n {5}",
        outer, 0, inner.Message, inner.Inner, inner.Source, inner.StackTrace));
}

void AddMainThreadCallBack(CallBackHandler handler)
{
    MainThreadCallBackQueue.Enqueue(std::move(handler));
}

void UpdateMainThreadCallBack()
{
    // Each handler leaves the queue before it is called, so one that throws is not run again.
    // Handlers queued by a handler run in this same call, so one that keeps queueing itself would
    // keep it from returning.
    while (const std::optional<CallBackHandler> handler = MainThreadCallBackQueue.TryDequeue())
    {
        if (*handler)
            (*handler)();
    }
}

} // namespace TqGame::TqTask::TaskUtils
