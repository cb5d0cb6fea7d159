#pragma once

#include "engine/core/Delegate.h"
#include "engine/tasks/Task.h"

// What a task can wait for. Waits that come due in the same frame end in the order they began.
namespace Engine
{

/// Ends in the next frame, before its updates.
Task<> NextFrame();

/// Ends after this frame is drawn; when asked for after that point, after the next one is.
Task<> EndOfFrame();

/// Ends in the first later frame by which so much game time has passed.
Task<> WaitSeconds(float seconds);

/// The same in real time, whatever the time scale.
Task<> WaitRealSeconds(float seconds);

/// Done at once when `condition` already holds; otherwise it is asked once a frame. What it throws fails the task.
Task<> WaitUntil(Delegate<bool()> condition);

/// Ends when all have ended, and then fails as the first of them that failed.
Task<> WhenAll(std::vector<Task<>> tasks);

template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    std::vector<T> results;
    std::exception_ptr firstFailure;
    for (const Task<T>& task : tasks)
    {
        try
        {
            results.push_back(co_await task);
        }
        catch (...)
        {
            firstFailure = firstFailure ? firstFailure : std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    co_return results;
}

/// For the runtime.
namespace Waits
{

void RunDue();
void RunEndOfFrame();

/// Cancels every wait and every coroutine.
void CancelAll();

} // namespace Waits
} // namespace Engine
