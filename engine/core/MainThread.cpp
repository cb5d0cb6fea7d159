/*
 * Queues actions from any thread and runs them, each under a guard, when the frame loop asks for
 * it.
 */
#include "engine/core/MainThread.h"

#include "engine/core/ConcurrentQueue.h"
#include "engine/core/Log.h"

#include <atomic>
#include <thread>

namespace Engine::MainThread
{
namespace
{

std::atomic<std::thread::id> s_Id = std::this_thread::get_id();

ConcurrentQueue<Action<>>& Posted()
{
    static auto* const s_Posted = new ConcurrentQueue<Action<>>; // other threads may post while the process ends
    return *s_Posted;
}

} // namespace

bool IsCurrent()
{
    return s_Id.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void Post(Action<> action)
{
    Posted().Enqueue(std::move(action));
}

void Claim()
{
    s_Id = std::this_thread::get_id();
}

void RunPosted()
{
    // The count is taken once, so an action that posts another leaves it for the next call instead
    // of keeping this loop going.
    for (std::size_t left = Posted().Count(); left > 0; --left)
    {
        if (const std::optional<Action<>> action = Posted().TryDequeue())
            Log::Guard(*action);
    }
}

} // namespace Engine::MainThread
