#pragma once

#include "engine/core/Exception.h"
#include "engine/tasks/TaskState.h"

#include <concepts>
#include <utility>

namespace Engine
{

template <typename T>
class TaskSource;

namespace Detail
{
template <typename T>
class Promise;
}

/// The part of a task that does not depend on its result. A default-made task has already succeeded.
class TaskBase
{
public:
    TaskBase() = default;
    TaskBase(const TaskBase& other) : TaskBase(other.m_State) {}
    TaskBase(TaskBase&& other) noexcept = default;
    TaskBase& operator=(TaskBase other) noexcept;
    ~TaskBase();

    [[nodiscard]] TaskStatus Status() const { return m_State ? m_State->Status() : TaskStatus::Succeeded; }
    [[nodiscard]] bool IsDone() const { return Status() != TaskStatus::Pending; }

    /// What a faulted task threw; otherwise null.
    [[nodiscard]] std::exception_ptr Failure() const;

    /// Ends the task where it waits: its locals are destroyed, none of its code runs, and its waiters get an
    /// OperationCanceledException. Tasks that only it was holding are cancelled with it, unless they have an owner.
    /// A task that is running at this moment ends at its next wait.
    void Cancel() const;

    /// Lets it run on unwatched. A failure is logged; a cancellation is not.
    void Forget() const;

protected:
    explicit TaskBase(std::shared_ptr<Detail::TaskState> state);

    std::shared_ptr<Detail::TaskState> m_State;

    friend class TaskOwner;
    template <typename>
    friend class Detail::Promise;
};

/// The framework's one coroutine type. It starts at once, resumes on the main thread and carries a result or an
/// exception to any number of waiters. Copies refer to the same task, and dropping them does not stop it.
///
/// A coroutine takes its arguments by value, and is never a lambda with captures: neither outlives the first wait.
template <typename T = void>
class [[nodiscard]] Task : public TaskBase
{
public:
    using promise_type = Detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskResult<T>> state) : TaskBase(std::move(state)) {}

    /// The result of a finished task, or what it threw. A result that cannot be copied is handed out once.
    T Result() const
    {
        if (m_State)
            m_State->ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>)
        {
            auto& value = static_cast<Detail::TaskResult<T>&>(Deref(m_State, "task")).Value;
            if constexpr (std::copy_constructible<T>)
                return *value;
            else
                return std::move(*value);
        }
    }
};

/// Cancels its tasks when it ends. A coroutine that is a method of a class derived from it belongs to that object
/// by itself, so it never resumes on a dead `this`; any other task can be handed over with Own.
///
/// A base is destroyed after the derived class's members. If a coroutine's locals touch those as they are
/// destroyed, call CancelTasks from the class's own Dispose or destructor.
class TaskOwner
{
public:
    TaskOwner() = default;
    TaskOwner(const TaskOwner&) = delete;
    TaskOwner& operator=(const TaskOwner&) = delete;
    ~TaskOwner() { CancelTasks(); }

    template <typename T>
    Task<T> Own(Task<T> task) const
    {
        Adopt(task.m_State);
        return task;
    }

    /// None of the tasks runs again, not even to see another of them cancelled. The owner may be used further.
    void CancelTasks();

private:
    template <typename>
    friend class Detail::Promise;

    void Adopt(const std::shared_ptr<Detail::TaskState>& state) const;

    mutable std::vector<std::weak_ptr<Detail::TaskState>> m_Tasks;
};

/// A task that something other than a coroutine finishes, on the main thread. Only the first outcome counts.
template <typename T = void>
class TaskSource
{
public:
    [[nodiscard]] Task<T> GetTask() const { return Task<T>(m_State); }
    [[nodiscard]] bool IsDone() const { return !m_State->IsPending(); }

    template <typename... Args>
    void SetResult(Args&&... value) const
    {
        if (IsDone())
            return;
        m_State->Value.emplace(std::forward<Args>(value)...);
        m_State->Finish(TaskStatus::Succeeded);
    }

    void SetException(std::exception_ptr failure) const { m_State->Finish(TaskStatus::Faulted, std::move(failure)); }
    void Cancel() const { m_State->Cancel(); }

private:
    std::shared_ptr<Detail::TaskResult<T>> m_State = Detail::TaskResult<T>::Create();
    Task<T> m_Holder{m_State}; ///< So that one cancelled waiter does not end the task for later ones.
};

/// Coroutines that have begun and not ended.
[[nodiscard]] inline std::size_t RunningTaskCount()
{
    return Detail::TaskState::CoroutineCount();
}

namespace Detail
{

template <typename T>
class PromiseResult
{
public:
    template <std::convertible_to<T> U = T>
    void return_value(U&& value)
    {
        m_State->Value.emplace(std::forward<U>(value));
    }

protected:
    std::shared_ptr<TaskResult<T>> m_State = TaskResult<T>::Create();
};

template <>
class PromiseResult<void>
{
public:
    void return_void() {}

protected:
    std::shared_ptr<TaskResult<void>> m_State = TaskResult<void>::Create();
};

template <typename T>
class Promise : public PromiseResult<T>
{
public:
    Promise() = default;

    /// The compiler passes a method's object first.
    template <typename Self, typename... Args>
    explicit Promise([[maybe_unused]] Self& self, const Args&...)
    {
        if constexpr (std::is_convertible_v<std::remove_reference_t<Self>*, const TaskOwner*>)
            static_cast<const TaskOwner&>(self).Adopt(this->m_State);
    }

    Task<T> get_return_object()
    {
        this->m_State->AttachFrame(std::coroutine_handle<Promise>::from_promise(*this));
        return Task<T>(this->m_State);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return Ending(); }

    void unhandled_exception()
    {
        try
        {
            throw;
        }
        catch (const OperationCanceledException&)
        {
            m_Outcome = TaskStatus::Canceled;
        }
        catch (...)
        {
            m_Outcome = TaskStatus::Faulted;
            m_Failure = std::current_exception();
        }
    }

    template <typename U>
    auto await_transform(Task<U> task)
    {
        return Waiting<U>(*this->m_State, std::move(task));
    }

private:
    template <typename U>
    class Waiting
    {
    public:
        Waiting(TaskState& self, Task<U> awaited) : m_Self(self), m_Awaited(std::move(awaited))
        {
            if (!m_Awaited.m_State && std::is_void_v<U>)
                m_Awaited = Succeeded();
        }

        bool await_ready() const { return m_Self.CanSkipWaitFor(Deref(m_Awaited.m_State, "task")); }
        void await_suspend(std::coroutine_handle<>) { m_Self.WaitFor(m_Awaited.m_State); }
        U await_resume() const { return m_Awaited.Result(); }

    private:
        static Task<U> Succeeded()
        {
            const auto state = TaskResult<U>::Create();
            state->Finish(TaskStatus::Succeeded);
            return Task<U>(state);
        }

        TaskState& m_Self;
        Task<U> m_Awaited;
    };

    struct Ending : std::suspend_always
    {
        /// Frees the frame first, so that waiters find the coroutine's arguments released.
        void await_suspend(std::coroutine_handle<Promise> frame) noexcept
        {
            Promise& promise = frame.promise();
            const std::shared_ptr<TaskState> state = promise.m_State;
            const TaskStatus outcome = promise.m_Outcome;
            std::exception_ptr failure = std::move(promise.m_Failure);
            state->DestroyFrame();
            state->Finish(outcome, std::move(failure));
        }
    };

    TaskStatus m_Outcome = TaskStatus::Succeeded;
    std::exception_ptr m_Failure;
};

} // namespace Detail
} // namespace Engine
