#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Benchmarks
{

/// Calls of operator new so far, on all threads.
[[nodiscard]] std::uint64_t AllocationCount();

/// Times `step` after `warmUps` untimed calls, and reports the allocations of one call as "allocs".
template <typename Step>
void MeasureWarm(benchmark::State& state, Step step, int warmUps = 8)
{
    for (; warmUps > 0; --warmUps)
        step();

    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = AllocationCount();
        step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace Benchmarks
