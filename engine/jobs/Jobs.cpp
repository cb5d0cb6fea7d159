/*
 * Splits loops over several threads and runs single tasks on a pool, both through Scheduler. A
 * loop lives on its caller's stack: threads claim batches from one shared counter, and the caller
 * goes on only after they join. A pool task lives on the heap: a worker runs it, then hands it to
 * the main thread, which ends its Task.
 */
#include "engine/jobs/Jobs.h"

#include "engine/core/MainThread.h"
#include "engine/jobs/Scheduler.h"

#include <condition_variable>
#include <mutex>

namespace Engine::Jobs
{
namespace
{

std::atomic<std::int32_t> s_ThreadCount = 0; // 0 until it is set
thread_local std::int32_t s_ThreadIndex = 0;
thread_local bool s_InsideLoop = false;

std::mutex s_PoolMutex;
std::condition_variable s_PoolIdle;
std::size_t s_PoolLoad = 0;

/// One parallel loop. Each thread takes the next batch until none is left, which evens out unequal batches.
struct Loop
{
    std::int32_t Count;
    std::int32_t Batch;
    const Action<std::int32_t, std::int32_t>& Body;
    // 64 bits wide, since each thread adds Batch once more after the last run, which could pass
    // the 32-bit range. With Count 10 and Batch 4 the runs are 0-4, 4-8 and 8-10; the next claim
    // gets 12 and stops.
    std::atomic<std::int64_t> Next = 0;
    std::atomic_flag Failed = {};
    std::exception_ptr Failure = nullptr;

    void Work()
    {
        try
        {
            for (std::int64_t begin = 0; (begin = Next.fetch_add(Batch, std::memory_order_relaxed)) < Count;)
            {
                const std::int64_t end = std::min<std::int64_t>(begin + Batch, Count);
                Body(static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end));
            }
        }
        catch (...)
        {
            // The first failure wins. Its thread takes no more batches, while the others carry on.
            if (!Failed.test_and_set())
                Failure = std::current_exception();
        }
    }

    static void WorkAs(void* loop, std::int32_t threadIndex)
    {
        s_ThreadIndex = threadIndex;
        s_InsideLoop = true;
        static_cast<Loop*>(loop)->Work();
        s_InsideLoop = false;
        s_ThreadIndex = 0;
    }
};

struct PoolTask
{
    Action<> Work;
    TaskSource<> Done;
    std::exception_ptr Failure;

    static void Execute(void* owned)
    {
        std::shared_ptr<PoolTask> task(static_cast<PoolTask*>(owned));
        try
        {
            task->Work();
        }
        catch (...)
        {
            task->Failure = std::current_exception();
        }

        // What the work captured is released on the main thread too.
        MainThread::Post({std::move(task), &PoolTask::Complete});
        // The count falls after the post, so once WaitForPool returns, the completions of the
        // finished tasks are already posted.
        const std::scoped_lock lock(s_PoolMutex);
        --s_PoolLoad;
        s_PoolIdle.notify_all();
    }

    void Complete() const { Failure ? Done.SetException(Failure) : Done.SetResult(); }
};

} // namespace

std::int32_t ThreadCount()
{
    const std::int32_t count = s_ThreadCount;
    return count > 0 ? count : Scheduler::CoreCount();
}

void SetThreadCount(std::int32_t count)
{
    s_ThreadCount = count;
}

std::int32_t ThreadIndex()
{
    return s_ThreadIndex;
}

void Detail::ParallelFor(std::int32_t count, std::int32_t batch, const Action<std::int32_t, std::int32_t>& body)
{
    if (count <= 0)
        return;
    Loop loop{count, std::max(batch, 1), body};
    // No more threads than batches: 10 indices in batches of 4 give 9 / 4 + 1 = 3.
    const std::int32_t threads = std::min(ThreadCount(), (count - 1) / loop.Batch + 1);

    // A loop inside a body stays on its thread: the others are busy with the outer loop.
    if (threads == 1 || s_InsideLoop)
        loop.Work();
    else
        Scheduler::ForkJoin(threads, Loop::WorkAs, &loop);

    if (loop.Failure)
        std::rethrow_exception(loop.Failure);
}

Task<> Run(Action<> work)
{
    auto task = std::make_unique<PoolTask>();
    task->Work = std::move(work);
    // Taken before Enqueue, because from then on the task belongs to a worker and may be gone.
    const Task<> done = task->Done.GetTask();
    {
        // Counted before it is queued, or a quick worker could take the unsigned count below zero.
        const std::scoped_lock lock(s_PoolMutex);
        ++s_PoolLoad;
    }
    Scheduler::Enqueue(PoolTask::Execute, task.release());
    return done;
}

void WaitForPool()
{
    // A pool task must not call this: it counts as load itself and would wait for ever.
    std::unique_lock lock(s_PoolMutex);
    s_PoolIdle.wait(lock, [] { return s_PoolLoad == 0; });
}

} // namespace Engine::Jobs
