#pragma once

#include "engine/jobs/Jobs.h"

#include <future>

namespace Engine
{

/// A job on the pool that the main thread can poll or block for, without a frame passing. The default one is done.
class JobHandle
{
public:
    JobHandle() = default;

    /// `work` must own what it touches.
    [[nodiscard]] static JobHandle Schedule(Action<> work)
    {
        std::packaged_task<void()> job(std::move(work));
        JobHandle handle;
        handle.m_Done = job.get_future();
        Jobs::Run(std::move(job)).Forget();
        return handle;
    }

    [[nodiscard]] bool IsCompleted() const
    {
        return !m_Done.valid() || m_Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    /// Waits for the job, and throws what it threw.
    void Complete() const
    {
        if (m_Done.valid())
            m_Done.get();
    }

private:
    std::shared_future<void> m_Done;
};

} // namespace Engine
