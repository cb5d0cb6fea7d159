#pragma once

#include "engine/core/Delegate.h"
#include "engine/tasks/Task.h"

/// Work on other threads: loops that fork and join, and single tasks on a pool.
namespace Engine::Jobs
{

/// Threads that share a parallel loop, the caller's included. It starts as the number of cores.
[[nodiscard]] std::int32_t ThreadCount();

/// Call it between loops. Less than 1 means the number of cores.
void SetThreadCount(std::int32_t count);

/// Inside a loop's body, a number below ThreadCount that no other running body of that loop has. It picks scratch.
[[nodiscard]] std::int32_t ThreadIndex();

namespace Detail
{
void ParallelFor(std::int32_t count, std::int32_t batch, const Action<std::int32_t, std::int32_t>& body);
}

/// Calls `body(begin, end)` for each run of `batch` indices below `count`, and returns when all calls have. The runs
/// are the same for any number of threads. If some throw, one of their exceptions is thrown here.
template <std::invocable<std::int32_t, std::int32_t> Body>
void ParallelFor(std::int32_t count, std::int32_t batch, const Body& body)
{
    Detail::ParallelFor(count, batch, {&body, &Body::operator()});
}

/// Runs `work` on the pool; any thread may ask. The task ends on the main thread, as `work` did. Cancelling it does
/// not stop the work, so `work` must own what it touches.
Task<> Run(Action<> work);

/// Blocks until the pool has nothing left to run.
void WaitForPool();

} // namespace Engine::Jobs
