#include "engine/tasks/Task.h"

namespace Engine
{

TaskBase::TaskBase(std::shared_ptr<Detail::TaskState> state) : m_State(std::move(state))
{
    if (m_State)
        m_State->AddHolder();
}

TaskBase& TaskBase::operator=(TaskBase other) noexcept
{
    m_State.swap(other.m_State);
    return *this;
}

TaskBase::~TaskBase()
{
    if (m_State)
        m_State->RemoveHolder();
}

std::exception_ptr TaskBase::Failure() const
{
    return Status() == TaskStatus::Faulted ? m_State->Failure() : nullptr;
}

void TaskBase::Cancel() const
{
    if (m_State)
        m_State->Cancel();
}

void TaskBase::Forget() const
{
    if (!m_State)
        return;
    m_State->MakeIndependent();
    m_State->LogFailureWhenItComes();
}

void TaskOwner::CancelTasks()
{
    // A waiter of the first task may destroy this owner, so the list is taken out before any of them ends.
    const auto tasks = std::exchange(m_Tasks, {});
    for (const auto step : {&Detail::TaskState::RequestCancel, &Detail::TaskState::Cancel})
    {
        for (const auto& task : tasks)
        {
            if (const auto state = task.lock())
                (*state.*step)();
        }
    }
}

void TaskOwner::Adopt(const std::shared_ptr<Detail::TaskState>& state) const
{
    if (!state || !state->IsPending())
        return;

    if (m_Tasks.size() == m_Tasks.capacity())
    {
        std::erase_if(m_Tasks, [](const auto& task) {
            const auto held = task.lock();
            return !held || !held->IsPending();
        });
    }
    state->MakeIndependent();
    m_Tasks.push_back(state);
}

} // namespace Engine
