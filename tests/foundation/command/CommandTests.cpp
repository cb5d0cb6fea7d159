/*
 * Drives a command runner frame by frame and checks how much work it does, in which order, and
 * what happens when work fails. Jobs come from a pool, are queued through static functions, run on
 * the main thread or in parallel, and go back to the pool, which a shared counter records. A
 * runner must exist before work is queued, so the fixture makes a fresh one for each test. The
 * last two tests cover pool tasks and a separate callback queue.
 */
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Wait.h"
#include "foundation/command/TaskCommandRunner.h"
#include "foundation/command/TaskCommandUtils.h"
#include "foundation/command/TaskUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Threads.h"

namespace
{

using namespace Engine;
using namespace TqGame::TqTask;
using namespace Testing;

struct Job : TaskCommand<Job>
{
    void Execude() override { Work(); }
    void OnPut() override { ++Returned; }
    bool InParallel() const override { return Parallel; }

    Action<> Work;
    bool Parallel = false;
    // Static because pooled jobs are not kept by the tests, and atomic because parallel jobs may
    // return on other threads.
    static inline std::atomic<int> Returned;
};

struct CommandTest : EngineTest
{
    CommandTest() { StartRunner(32); }

    // Replaces the current runner. Pending destruction is completed before the new one is made, so
    // that the search at the end finds the new runner first.
    static Handle<TaskCommandRunner> StartRunner(int targetFrameRate)
    {
        Application::Settings().TargetFrameRate = targetFrameRate;
        TaskCommandUtils::DestroyCommandRunner();
        Object::DestroyPending();
        TaskCommandUtils::CreateCommandRunner();
        Job::Returned = 0;
        return FindObjects<TaskCommandRunner>().at(0);
    }

    // Sets both fields each time, since a reused job may still carry those of its last run.
    static void Enqueue(Action<> work, bool parallel = false)
    {
        const auto job = Job::Get();
        job->Work = std::move(work);
        job->Parallel = parallel;
        TaskCommandUtils::Enqueue(job);
    }
};

TEST_F(CommandTest, TheBudgetFollowsTheFrameRate)
{
    // The budgets fit 512 / (target * delta), cut to a whole number and kept between 4 and 512: 30
    // and one second give 17.07, so 17. 1/32 is exact in binary and gives the full 512, while 1/30
    // is rounded and ends at 511.
    const std::tuple<int, float, int> cases[] = {{32, 1.0f / 32, 512}, {30, 1.0f / 30, 511}, {30, 1.0f / 15, 255},
                                                 {30, 1, 17},          {30, 10, 4},          {30, 0, 512},
                                                 {-1, 0.01f, 4},       {0, 1, 512}};
    for (const auto& [target, delta, budget] : cases)
    {
        const auto runner = StartRunner(target);
        Step(1, delta);
        EXPECT_EQ(runner->CurrentFrameCommandCount(), budget) << target << ' ' << delta;
    }
}

TEST_F(CommandTest, EachQueueIsDrainedByItsOwnRule)
{
    int normal = 0;
    int fast = 0;
    int slow = 0;
    for (int i = 0; i < 2000; ++i)
    {
        TaskCommandUtils::MainthreadCallBack([&] { ++normal; });
        TaskCommandUtils::MainthreadCallBack([&](const std::any& step) { fast += std::any_cast<int>(step); }, 1, false,
                                             true);
        if (i < 300)
            TaskCommandUtils::MainthreadCallBack([&] { ++slow; }, true, true);
    }
    // The fast queue empties at once. 666 is a third of the 2000 normal callbacks, more than the
    // budget of 512; a third of the remaining 1334 is 444, so the next frame runs 512. Slow
    // callbacks wait while that backlog lasts.
    Step();
    EXPECT_THAT((std::array{normal, fast, slow}), ElementsAre(666, 2000, 0));
    Step();
    EXPECT_THAT((std::array{normal, slow}), ElementsAre(666 + 512, 0));
    Step(2);
    EXPECT_THAT((std::array{normal, slow}), ElementsAre(2000, 257));
}

TEST_F(CommandTest, AnArgumentFailureIsLoggedAndAnyOtherEndsTheFrame)
{
    std::string trace;
    Enqueue([] { throw ArgumentNullException("bad"); });
    Enqueue([&] { trace += 'a'; });
    Enqueue([] { throw IOException("worse"); });
    Enqueue([&] { trace += 'b'; });
    Step();
    EXPECT_EQ(trace, "a");
    // Both failed jobs went back to the pool as well; only the one that adds b is still queued.
    EXPECT_EQ(Job::Returned, 3);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(MatchesRegex("执行命令 ：Job 出错！\n 调用者信息：.*CommandTests.cpp : Enqueue : [0-9]+"),
                            MatchesRegex("====>\\[.*\\]打印异常: bad"), HasSubstr("bad"), _, "", "====>打印异常结束",
                            HasSubstr("worse")));
    Step();
    EXPECT_EQ(trace, "ab");

    Enqueue([] { throw IOException("parallel"); }, true);
    const std::size_t lines = Logged().size();
    // The parallel failure shows up in the log at no fixed frame, so the test steps until the log
    // grows.
    StepUntil([&] { return Logged().size() > lines; });
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(AllOf(
            StartsWith("=====> 并行任务出错 <=====\n 错误方法：TqGame.TqTask.TaskCommandRunner.ExecudeParallelQueue\n"),
            HasSubstr("InnerExceptions [0]: \n Message:\nparallel\n"))));
}

TEST_F(CommandTest, TheRunnerEndsWithItsScene)
{
    // The fixture has already made a runner, so this call must not add a second.
    TaskCommandUtils::CreateCommandRunner();
    EXPECT_THAT(FindObjects<TaskCommandRunner>(), SizeIs(1));

    Enqueue([] { FAIL(); });
    Scene::Active()->DestroyNow();
    Enqueue([] { FAIL(); });
    TaskCommandUtils::MainthreadCallBack(nullptr);
    // The new runner must not take over work queued before it existed, or one of the FAIL jobs
    // would run.
    TaskCommandUtils::CreateCommandRunner();
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre("没有初始化命令！需要先运行 TaskCommandUtils.CreateCoomandRunner()"));
}

TEST_F(CommandTest, FourProducersHaveEveryCommandRunOnceAndInOrder)
{
    constexpr int k_Each = 2000;
    std::array<int, 4> next{};
    std::atomic<int> parallel = 0;
    const auto producers = StartThreads(4, [&](int thread) {
        for (int i = 0; i < k_Each; ++i)
        {
            // The main thread alone touches next, so plain integers do, and each producer's
            // numbers must arrive in rising order. The parallel counter needs to be atomic.
            Enqueue([&next, thread, i] { EXPECT_EQ(next[thread]++, i); });
            Enqueue([&] { parallel += !MainThread::IsCurrent(); }, true);
        }
    });
    // Four threads queue two jobs per round, 16000 in all. Waiting for every return also keeps the
    // captured locals alive until the last job is done.
    StepUntil([] { return Job::Returned == 8 * k_Each; });
    EXPECT_THAT(next, Each(k_Each));
    EXPECT_EQ(parallel, 4 * k_Each);
}

TEST_F(CommandTest, AnAsynchronousPoolTaskIsFollowedToItsEnd)
{
    EXPECT_TRUE(TaskUtils::Run(nullptr).IsDone());
    Await(TaskUtils::Run([]() -> Task<> {
        const bool beganOnMain = MainThread::IsCurrent();
        co_await NextFrame();
        // The message tells the outcome: "late failure" needs a start off the main thread and a
        // resumption on it after the next frame.
        throw IOException(beganOnMain || !MainThread::IsCurrent() ? "wrong thread" : "late failure");
    }));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("late failure")));
}

TEST(TaskUtils, PumpsCallbacksUntilNoneIsLeftOrOneThrows)
{
    std::string trace;
    TaskUtils::AddMainThreadCallBack([] { throw IOException(""); });
    TaskUtils::AddMainThreadCallBack(nullptr);
    TaskUtils::AddMainThreadCallBack([&] { TaskUtils::AddMainThreadCallBack([&] { trace += "nested"; }); });
    // The throwing callback leaves the queue and the rest stay for the next call, which also runs
    // the callback added meanwhile.
    EXPECT_THROW(TaskUtils::UpdateMainThreadCallBack(), IOException);
    TaskUtils::UpdateMainThreadCallBack();
    EXPECT_EQ(trace, "nested");
}

} // namespace
