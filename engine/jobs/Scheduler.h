#pragma once

#include <cstdint>

/// The worker threads behind Jobs. The interface is plain functions so that no shared inline code is compiled into
/// the one file that is built without the thread sanitizer.
namespace Engine::Scheduler
{

[[nodiscard]] std::int32_t CoreCount();

/// Calls `work(context, i)` for every i below `count`, side by side, and waits for them. `work` must not throw.
void ForkJoin(std::int32_t count, void (*work)(void*, std::int32_t), void* context);

/// Calls `work(context)` on a worker, some time later. `work` must not throw.
void Enqueue(void (*work)(void*), void* context);

} // namespace Engine::Scheduler
