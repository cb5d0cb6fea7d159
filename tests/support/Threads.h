#pragma once

#include <thread>
#include <vector>

namespace Testing
{

/// Starts `count` threads that each call `work(index)`. They are joined when the result is destroyed.
template <typename Work>
[[nodiscard]] std::vector<std::jthread> StartThreads(int count, Work work)
{
    std::vector<std::jthread> threads;
    for (int index = 0; index < count; ++index)
        threads.emplace_back(work, index);
    return threads;
}

} // namespace Testing
