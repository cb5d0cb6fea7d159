/*
 * Checks when coroutine tasks start, resume, fail and get cancelled, with frames advanced by hand.
 * The helpers make tasks with a known length or outcome, and Trace() appends to a string that
 * shows whether a coroutine finished or was ended at its wait. Worker owns the tasks its
 * coroutines make, so destroying it or calling CancelTasks() ends them. Later tests cover waits
 * begun on another thread and the end of the runtime.
 */
#include "engine/core/MainThread.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Time.h"
#include "engine/tasks/Wait.h"
#include "tests/support/EngineTest.h"

#include <atomic>
#include <thread>

namespace
{

using namespace Engine;
using namespace Testing;
using TaskTest = EngineTest;

// With 0 frames it finishes within the call. A negative result turns into an exception, so -1
// fails with "failed -1".
Task<int> AfterFrames(int frames, int result)
{
    for (; frames > 0; --frames)
        co_await NextFrame();
    if (result < 0)
        throw IOException("failed " + std::to_string(result));
    co_return result;
}

// A finished wait writes the name and then the name with a tilde; a cancelled one writes only the
// latter. The string must outlive the task.
Task<> Trace(std::string* trace, Task<> wait, std::string name)
{
    const ScopeExit left([&] { *trace += "~" + name; });
    co_await wait;
    *trace += name;
}

/// Comes to its wait only once the main thread has finished it.
Task<bool> AwaitWhenOver(Task<> wait)
{
    // Spins without letting frames run, so it must be called off the main thread, which has to
    // keep stepping meanwhile.
    while (!wait.IsDone())
        std::this_thread::yield();
    co_await wait;
    co_return MainThread::IsCurrent();
}

struct Worker : TaskOwner
{
    Task<> Outer(std::string* trace)
    {
        // Catches everything, so "caught" in the trace would show that cancellation had run code
        // here as an exception does.
        try
        {
            co_await Inner(trace);
        }
        catch (...)
        {
            *trace += "caught";
        }
    }

    Task<> Inner(std::string* trace) { co_await Trace(trace, NextFrame(), "inner"); }

    Task<> CancelSelf(std::string* trace)
    {
        CancelTasks();
        *trace += "ran on";
        // This task is already finished, yet the cancelled coroutine must not go past it.
        co_await Task<>();
        *trace += " past a wait";
    }
};

TEST_F(TaskTest, StartsAtOnceAndGivesItsResultToEveryWaiter)
{
    EXPECT_EQ(AfterFrames(0, 1).Result(), 1);

    const Task<int> shared = AfterFrames(2, 7);
    // Results come in the order given, not the order finished: 8 is ready after one frame but
    // stays in the middle.
    const auto all = WhenAll(std::vector{shared, AfterFrames(1, 8), shared});
    Step();
    EXPECT_FALSE(all.IsDone());
    Step();
    EXPECT_THAT(all.Result(), ElementsAre(7, 8, 7));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskBeforeItFails)
{
    // The first fails in frame 1 and the second in frame 3, so after two steps the failure is
    // known but must be held back.
    const auto all = WhenAll(std::vector{AfterFrames(1, -1), AfterFrames(3, -2)});
    Step(2);
    EXPECT_FALSE(all.IsDone());
    EXPECT_THAT([&] { Await(all); }, ThrowsWith<IOException>("failed -1"));
}

TEST_F(TaskTest, WaitsEndInFrameOrder)
{
    std::string trace;
    Trace(&trace, NextFrame(), "next").Forget();
    Trace(&trace, EndOfFrame(), "end").Forget();
    const auto update = FrameLoop::On(Phase::Update).Add([&] { trace += " update "; });
    Step();
    EXPECT_EQ(trace, "next~next update end~end");
    // The callback refers to the local string, so it must not stay in the loop after the test.
    FrameLoop::On(Phase::Update).Remove(update);
}

TEST_F(TaskTest, OnlyGameSecondsFollowTheTimeScale)
{
    // A step is 1/60 second, so one real second takes 60 steps and one game second at half speed
    // takes 120.
    Time::SetScale(0.5f);
    const Task<> scaled = WaitSeconds(1);
    const Task<> real = WaitRealSeconds(1);
    Step(59);
    EXPECT_FALSE(real.IsDone());
    Step();
    EXPECT_TRUE(real.IsDone());
    Step(59);
    EXPECT_FALSE(scaled.IsDone());
    Step();
    EXPECT_TRUE(scaled.IsDone());
}

TEST_F(TaskTest, WaitUntilIsDoneAtOnceWhenTrueAndStopsAskingWhenCancelled)
{
    EXPECT_TRUE(WaitUntil([] { return true; }).IsDone());

    int asked = 0;
    const Task<> wait = WaitUntil([&] { return ++asked < 0; });
    Step(2);
    wait.Cancel();
    Step(2);
    // Asked once in the call and once in each of the two frames before the cancel.
    EXPECT_EQ(asked, 3);
}

TEST_F(TaskTest, ALongRunOfFinishedWaitsDoesNotGrowTheStack)
{
    // Resuming each finished wait through a nested call would pile up 200,000 levels.
    const auto sum = []() -> Task<int> {
        int total = 0;
        for (int i = 0; i < 200'000; ++i)
            total += co_await AfterFrames(0, 1);
        co_return total;
    };
    EXPECT_EQ(sum().Result(), 200'000);
}

TEST_F(TaskTest, ForgettingLogsAFailureButNotACancellation)
{
    AfterFrames(0, -1).Forget();
    // A delegate without a result drops the task it gets, and its failure has to be logged as
    // well.
    Action<>([] { return AfterFrames(1, -2); })();
    const Task<int> cancelled = AfterFrames(1, -3);
    cancelled.Forget();
    cancelled.Cancel();
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("failed -1"), HasSubstr("failed -2")));
}

TEST_F(TaskTest, AnOwnersTasksEndWithItAndRunNoMoreCode)
{
    std::string trace;
    auto worker = std::make_unique<Worker>();
    const Task<> waiter = Trace(&trace, worker->Outer(&trace), "waiter");
    worker.reset();

    // Either may unwind first, but neither "caught" nor a name without its tilde may appear.
    EXPECT_THAT(trace, AnyOf("~inner~waiter", "~waiter~inner"));
    EXPECT_EQ(waiter.Status(), TaskStatus::Canceled);
    EXPECT_EQ(RunningTaskCount(), 0u);
    // In this frame the wait would have resumed the coroutine that has been destroyed.
    Step();
}

TEST_F(TaskTest, ATaskThatCancelsItselfEndsAtItsNextWait)
{
    std::string trace;
    Worker worker;
    EXPECT_EQ(worker.CancelSelf(&trace).Status(), TaskStatus::Canceled);
    EXPECT_EQ(trace, "ran on");
}

TEST_F(TaskTest, CancellingAWaiterSparesWhatOthersHoldOrOwn)
{
    std::string trace;
    Worker worker;
    const TaskSource<> source;
    const Task<> held = Trace(&trace, NextFrame(), "held");
    // The test holds the first task, the worker owns the second and the source controls the third;
    // nothing but the waiter keeps "alone", which is why it ends at once.
    const Task<> waiter = WhenAll({held, worker.Inner(&trace), source.GetTask(), Trace(&trace, NextFrame(), "alone")});
    waiter.Cancel();
    Step();
    EXPECT_EQ(trace, "~aloneheld~heldinner~inner");
    EXPECT_FALSE(source.IsDone());
}

TEST_F(TaskTest, ACoroutineOfAnotherThreadGoesOnOnTheMainThreadAfterAWaitThatIsAlreadyOver)
{
    // Stored as delegates so that each wait begins on the other thread.
    const std::pair<const char*, Delegate<Task<>()>> waits[] = {{"finished", [] { return Task<>(); }},
                                                                {"next frame", [] { return NextFrame(); }}};
    for (const auto& [name, begin] : waits)
    {
        Task<bool> resumed;
        std::atomic<bool> suspended = false;
        // Declared last, so it joins before the variables it writes to are gone.
        const std::jthread other([&] {
            resumed = AwaitWhenOver(begin());
            suspended = true;
        });
        // These steps also finish the frame wait that the other thread is spinning on.
        StepUntil([&] { return suspended.load(); });
        EXPECT_TRUE(Await(resumed)) << name;
    }
}

TEST_F(TaskTest, NoneOutlivesTheRuntime)
{
    std::string trace;
    Trace(&trace, TaskSource<>().GetTask(), "stuck").Forget();
    Shutdown();
    EXPECT_EQ(trace, "~stuck");
    EXPECT_EQ(RunningTaskCount(), 0u);
}

} // namespace
