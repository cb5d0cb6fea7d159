#include "benchmarks/support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<std::uint64_t> s_Count = 0;

void* Counted(void* block)
{
    if (block == nullptr)
        throw std::bad_alloc();
    s_Count.fetch_add(1, std::memory_order_relaxed);
    return block;
}

} // namespace

std::uint64_t Benchmarks::AllocationCount()
{
    return s_Count.load(std::memory_order_relaxed);
}

// The standard library's array and non-throwing forms call these two, and its operator delete calls free.
void* operator new(std::size_t size)
{
    return Counted(std::malloc(size == 0 ? 1 : size));
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    const auto unit = static_cast<std::size_t>(alignment);
    return Counted(std::aligned_alloc(unit, (size / unit + 1) * unit));
}
