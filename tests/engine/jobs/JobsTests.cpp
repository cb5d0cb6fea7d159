/*
 * Checks that parallel loops cover their range, that exceptions thrown in jobs reach the caller,
 * and that a coroutine awaiting a pool task resumes on the main thread.
 */
#include "engine/core/MainThread.h"
#include "engine/jobs/Jobs.h"
#include "tests/support/EngineTest.h"

#include <numeric>

namespace
{

using namespace Engine;
using JobsTest = Testing::EngineTest;

TEST_F(JobsTest, ALoopCoversEveryIndexOnceWithScratchOfItsOwn)
{
    for (const int threads : {1, 2, 8, 0})
    {
        Jobs::SetThreadCount(threads);
        std::vector<int> visits(10'007);
        // Sized by the count in effect and not by the loop's value, which is 0 in the last round
        // and would leave no slots.
        std::vector<int> perThread(Jobs::ThreadCount());
        Jobs::ParallelFor(10'007, 64, [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                ++visits[i];
            // The plain addition needs ThreadIndex() to differ between threads that run at once,
            // and at() throws if it is out of range.
            perThread.at(Jobs::ThreadIndex()) += end - begin;
        });
        EXPECT_THAT(visits, testing::Each(1));
        EXPECT_EQ(std::accumulate(perThread.begin(), perThread.end(), 0), 10'007);
    }
}

TEST_F(JobsTest, FailuresReachTheCaller)
{
    const auto failing = [](int begin, int) {
        if (begin == 50)
            throw IOException("loop");
    };
    EXPECT_THROW(Jobs::ParallelFor(100, 1, failing), IOException);
    EXPECT_THROW(Await(Jobs::Run([] { throw IOException("pool"); })), IOException);
}

TEST_F(JobsTest, APoolTaskRunsElsewhereAndResumesOnTheMainThread)
{
    const auto run = []() -> Task<bool> {
        // Starts as true so that a job that never ran would fail the test.
        const auto workedOnMain = std::make_shared<bool>(true);
        const Task<> work = Jobs::Run([workedOnMain] { *workedOnMain = MainThread::IsCurrent(); });
        co_await work;
        co_return !*workedOnMain && MainThread::IsCurrent();
    };
    EXPECT_TRUE(Await(run()));
}

} // namespace
