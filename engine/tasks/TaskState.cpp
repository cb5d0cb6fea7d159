#include "engine/tasks/TaskState.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <mutex>

namespace Engine::Detail
{
namespace
{

/// Every coroutine that has begun and not ended, so that none is left when the runtime does.
struct LiveCoroutines
{
    std::mutex Mutex;
    std::vector<TaskState*> States;
};

LiveCoroutines& Live()
{
    static auto* const s_Live = new LiveCoroutines; // tasks held by other statics end after this file's would
    return *s_Live;
}

/// True while the locals of a cancelled coroutine are being destroyed.
thread_local bool s_Abandoning = false;

/// A pool behind a plain lock, which the thread sanitizer can follow.
class LockedPool final : public std::pmr::memory_resource
{
    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        const std::scoped_lock lock(m_Mutex);
        return m_Pool.allocate(bytes, alignment);
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override
    {
        const std::scoped_lock lock(m_Mutex);
        m_Pool.deallocate(block, bytes, alignment);
    }

    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    std::mutex m_Mutex;
    std::pmr::unsynchronized_pool_resource m_Pool;
};

} // namespace

std::pmr::memory_resource& TaskMemory()
{
    static auto* const s_Memory = new LockedPool;
    return *s_Memory;
}

void TaskState::ThrowUnlessSucceeded() const
{
    switch (Status())
    {
    case TaskStatus::Succeeded:
        return;
    case TaskStatus::Faulted:
        std::rethrow_exception(m_Failure);
    case TaskStatus::Canceled:
        throw OperationCanceledException("The task was cancelled.");
    case TaskStatus::Pending:
        throw InvalidOperationException("The task has not finished.");
    }
}

void TaskState::Finish(TaskStatus status, std::exception_ptr failure)
{
    if (!IsPending())
        return;
    m_Failure = std::move(failure);
    m_Status = status;

    const std::shared_ptr<TaskState> self = shared_from_this();
    if (m_LogsFailure)
        LogFailure();
    const auto waiters = std::move(m_Waiters);
    for (const std::shared_ptr<TaskState>& waiter : waiters)
    {
        if (waiter->m_Awaited == self) // an earlier waiter may have cancelled this one
            waiter->Resume();
    }
}

void TaskState::Cancel()
{
    if (!IsPending())
        return;
    m_CancelRequested = true;

    const std::shared_ptr<TaskState> self = shared_from_this();
    if (m_Frame)
    {
        // A coroutine that is running, perhaps the very caller, ends at its next wait.
        const std::shared_ptr<TaskState> awaited = std::move(m_Awaited);
        if (!awaited)
            return;
        std::erase(awaited->m_Waiters, self);

        const bool wasAbandoning = std::exchange(s_Abandoning, true);
        DestroyFrame();
        s_Abandoning = wasAbandoning;
    }
    Finish(TaskStatus::Canceled);
}

void TaskState::RemoveHolder()
{
    if (--m_Holders == 0 && s_Abandoning && !m_Independent)
        Cancel();
}

void TaskState::LogFailureWhenItComes()
{
    if (!MainThread::IsCurrent())
        MainThread::Post({shared_from_this(), &TaskState::LogFailureWhenItComes});
    else if (!std::exchange(m_LogsFailure, true))
        LogFailure();
}

void TaskState::AttachFrame(std::coroutine_handle<> frame)
{
    m_Frame = frame;
    LiveCoroutines& live = Live();
    const std::scoped_lock lock(live.Mutex);
    m_LiveIndex = live.States.size();
    live.States.push_back(this);
}

void TaskState::DestroyFrame()
{
    {
        LiveCoroutines& live = Live();
        const std::scoped_lock lock(live.Mutex);
        live.States.back()->m_LiveIndex = m_LiveIndex;
        live.States[m_LiveIndex] = live.States.back();
        live.States.pop_back();
    }
    m_Frame.destroy(); // still set, so that a Cancel from a local's destructor finds the coroutine running
    m_Frame = nullptr;
}

bool TaskState::CanSkipWaitFor(const TaskState& awaited) const
{
    // On another thread even a wait that is over suspends, so that the main thread resumes the coroutine.
    return !awaited.IsPending() && !m_CancelRequested && MainThread::IsCurrent();
}

void TaskState::WaitFor(std::shared_ptr<TaskState> awaited)
{
    if (!MainThread::IsCurrent())
    {
        MainThread::Post([self = shared_from_this(), awaited] { self->WaitFor(awaited); });
        return;
    }

    m_Awaited = std::move(awaited);
    if (m_CancelRequested || !m_Awaited->IsPending())
        Resume();
    else
        m_Awaited->m_Waiters.push_back(shared_from_this());
}

std::size_t TaskState::CoroutineCount()
{
    const std::scoped_lock lock(Live().Mutex);
    return Live().States.size();
}

void TaskState::CancelAllCoroutines()
{
    std::vector<std::shared_ptr<TaskState>> states;
    {
        const std::scoped_lock lock(Live().Mutex);
        for (TaskState* state : Live().States)
        {
            state->RequestCancel();
            states.push_back(state->shared_from_this());
        }
    }
    for (const auto& state : states)
        state->Cancel();
}

void TaskState::Resume()
{
    if (m_CancelRequested)
    {
        Cancel();
        return;
    }
    m_Awaited = nullptr;
    const bool wasAbandoning = std::exchange(s_Abandoning, false);
    m_Frame.resume();
    s_Abandoning = wasAbandoning;
}

void TaskState::LogFailure() const
{
    if (m_Status == TaskStatus::Faulted)
        Log::Exception(m_Failure);
}

} // namespace Engine::Detail
