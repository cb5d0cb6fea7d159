#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <memory_resource>
#include <optional>
#include <variant>
#include <vector>

namespace Engine
{

enum class TaskStatus
{
    Pending,
    Succeeded,
    Faulted,
    Canceled
};

namespace Detail
{

/// Recycles the small blocks that tasks are made of, so that waiting allocates nothing once warm.
[[nodiscard]] std::pmr::memory_resource& TaskMemory();

/// What the copies of one Task share: its outcome, who waits for it and, when a coroutine produces it, that
/// coroutine. The coroutine's frame is freed the moment it ends; the outcome lasts as long as anyone holds it.
class TaskState : public std::enable_shared_from_this<TaskState>
{
public:
    [[nodiscard]] TaskStatus Status() const { return m_Status; }
    [[nodiscard]] bool IsPending() const { return m_Status == TaskStatus::Pending; }
    [[nodiscard]] const std::exception_ptr& Failure() const { return m_Failure; }
    void ThrowUnlessSucceeded() const;

    /// Sets the outcome and resumes the waiters. Only the first outcome counts.
    void Finish(TaskStatus status, std::exception_ptr failure = nullptr);

    void Cancel();

    /// Makes sure that the coroutine runs no further than its next wait, without ending it yet.
    void RequestCancel() { m_CancelRequested = true; }

    /// Counts the Task values that refer to it.
    void AddHolder() { ++m_Holders; }
    void RemoveHolder();

    /// It has an owner of its own, or needs none: it goes on when its waiter is cancelled.
    void MakeIndependent() { m_Independent = true; }
    void LogFailureWhenItComes();

    // The coroutine's side.
    void AttachFrame(std::coroutine_handle<> frame);
    void DestroyFrame();
    /// The coroutine may go on without suspending: the wait is over, and it runs on the main thread.
    [[nodiscard]] bool CanSkipWaitFor(const TaskState& awaited) const;
    void WaitFor(std::shared_ptr<TaskState> awaited);

    [[nodiscard]] static std::size_t CoroutineCount();
    static void CancelAllCoroutines();

private:
    void Resume();
    void LogFailure() const;

    std::atomic<TaskStatus> m_Status = TaskStatus::Pending;
    std::exception_ptr m_Failure;
    std::pmr::vector<std::shared_ptr<TaskState>> m_Waiters{&TaskMemory()};

    std::coroutine_handle<> m_Frame;
    std::shared_ptr<TaskState> m_Awaited; ///< Set exactly while the coroutine is suspended.
    std::size_t m_LiveIndex = 0;          ///< Its place among the live coroutines.

    std::atomic<int> m_Holders = 0;
    std::atomic<bool> m_CancelRequested = false;
    std::atomic<bool> m_Independent = false;
    bool m_LogsFailure = false;
};

template <typename T>
struct TaskResult : TaskState
{
    [[nodiscard]] static std::shared_ptr<TaskResult> Create()
    {
        return std::allocate_shared<TaskResult>(std::pmr::polymorphic_allocator<>(&TaskMemory()));
    }

    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> Value;
};

} // namespace Detail
} // namespace Engine
