#include "engine/jobs/Scheduler.h"

#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>

#ifdef TQ_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace Engine::Scheduler
{
namespace
{

#ifdef TQ_THREAD_SANITIZER
constexpr auto Release = __tsan_release;
constexpr auto Acquire = __tsan_acquire;
#else
constexpr auto Release = [](void*) {};
constexpr auto Acquire = [](void*) {};
#endif

} // namespace

std::int32_t CoreCount()
{
    static const std::int32_t s_Count = tbb::info::default_concurrency();
    return s_Count;
}

void ForkJoin(std::int32_t count, void (*work)(void*, std::int32_t), void* context)
{
    char fork = 0;
    char join = 0;
    Release(&fork);
    tbb::parallel_for(
        0, count,
        [&](std::int32_t index) {
            Acquire(&fork);
            work(context, index);
            Release(&join);
        },
        tbb::simple_partitioner());
    Acquire(&join);
}

void Enqueue(void (*work)(void*), void* context)
{
    // An arena apart from the loops', so that a frame waiting for a loop never picks up a long pool task.
    // oneTBB has one worker fewer than there are cores, and warns when it is asked for more.
    static auto* const s_Pool = new tbb::task_arena(std::max(CoreCount() - 1, 1), 0);

    Release(context);
    s_Pool->enqueue([=] {
        Acquire(context);
        work(context);
    });
}

} // namespace Engine::Scheduler
