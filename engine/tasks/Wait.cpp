/*
 * Keeps waits for time, frames and conditions in two lists, which RunDue and RunEndOfFrame each
 * poll once per call. Beginning a wait creates a pending state shared by the returned Task and the
 * list entry. The poll that finds the wait over finishes that state, which resumes whoever awaits
 * it. A wait begun off the main thread is posted there before it is listed.
 */
#include "engine/tasks/Wait.h"

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace Engine
{
namespace
{

struct Wait
{
    double (*Clock)() = nullptr;
    double Until = 0; ///< Seconds on `Clock`; relative until the wait is listed.
    Delegate<bool()> Condition;
    std::int32_t Frame = 0; ///< The frame it began in.
    std::shared_ptr<Detail::TaskResult<void>> State;

    // With neither clock nor condition, the first poll that gets this far ends the wait; NextFrame
    // and EndOfFrame rely on that.
    [[nodiscard]] bool IsOver() const { return (!Clock || Clock() >= Until) && (!Condition || Condition()); }
};

class WaitList
{
public:
    explicit WaitList(bool skipsThisFrame) : m_SkipsThisFrame(skipsThisFrame) {}

    Task<> Begin(Wait wait)
    {
        wait.State = Detail::TaskResult<void>::Create();
        Task<> task(wait.State);
        // When posted, the wait takes its start time and frame from the moment Add runs, not from
        // this call.
        if (MainThread::IsCurrent())
            Add(std::move(wait));
        else
            MainThread::Post([this, wait] { Add(wait); });
        return task;
    }

    /// Waits that begin meanwhile go behind those that are left, and are first looked at by the next run.
    void Run()
    {
        // m_Running is empty between runs. Code resumed by a poll may begin new waits; they go to
        // m_Waits, so the vector being iterated does not grow.
        m_Running.swap(m_Waits);
        for (Wait& wait : m_Running)
            Poll(wait);

        std::erase_if(m_Running, [](const Wait& wait) { return !wait.State->IsPending(); });
        std::ranges::move(m_Waits, std::back_inserter(m_Running));
        m_Waits.clear();
        m_Running.swap(m_Waits);
    }

    void CancelAll()
    {
        for (const Wait& wait : std::exchange(m_Waits, {}))
            wait.State->Cancel();
    }

private:
    void Add(Wait wait)
    {
        wait.Frame = Time::FrameCount();
        wait.Until += wait.Clock ? wait.Clock() : 0;
        m_Waits.push_back(std::move(wait));
    }

    void Poll(const Wait& wait) const
    {
        if (!wait.State->IsPending() || (m_SkipsThisFrame && wait.Frame == Time::FrameCount()))
            return;
        try
        {
            if (wait.IsOver())
                wait.State->Finish(TaskStatus::Succeeded);
        }
        catch (...)
        {
            wait.State->Finish(TaskStatus::Faulted, std::current_exception());
        }
    }

    // Without this, a NextFrame begun before RunDue in the same frame would end in that very
    // frame.
    bool m_SkipsThisFrame;
    std::vector<Wait> m_Waits;
    std::vector<Wait> m_Running;
};

WaitList s_FrameStart(true);
WaitList s_FrameEnd(false);

Task<> WaitOn(double (*clock)(), float seconds)
{
    // Sixty steps of 1/60 must make a second although none of them is exact.
    constexpr double k_Tolerance = 1e-6;
    // One second begun at clock 10 is over from 10.999999 on; zero or less is over at the first
    // poll in a later frame.
    return s_FrameStart.Begin({.Clock = clock, .Until = seconds > 0 ? seconds - k_Tolerance : 0});
}

} // namespace

Task<> NextFrame()
{
    return s_FrameStart.Begin({});
}

Task<> EndOfFrame()
{
    return s_FrameEnd.Begin({});
}

Task<> WaitSeconds(float seconds)
{
    return WaitOn(Time::Now, seconds);
}

Task<> WaitRealSeconds(float seconds)
{
    return WaitOn(Time::RealtimeSinceStartup, seconds);
}

Task<> WaitUntil(Delegate<bool()> condition)
{
    if (condition())
        co_return;
    const Task<> wait = s_FrameStart.Begin({.Condition = condition});
    co_await wait;
}

// Awaits the tasks in list order, so "first" means first in the list: if the second task fails
// before the first one does, the first one's exception is still rethrown.
Task<> WhenAll(std::vector<Task<>> tasks)
{
    std::exception_ptr firstFailure;
    for (const Task<>& task : tasks)
    {
        try
        {
            co_await task;
        }
        catch (...)
        {
            firstFailure = firstFailure ? firstFailure : std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void Waits::RunDue()
{
    s_FrameStart.Run();
}

void Waits::RunEndOfFrame()
{
    s_FrameEnd.Run();
}

void Waits::CancelAll()
{
    Detail::TaskState::CancelAllCoroutines();
    s_FrameStart.CancelAll();
    s_FrameEnd.CancelAll();
}

} // namespace Engine
