#pragma once

#include "engine/jobs/JobHandle.h"

namespace TqGame::TqEcs
{

/// Base of something that runs one job at a time, and polls for its end.
class NativeJobHandler
{
public:
    virtual ~NativeJobHandler() = default;

    /// False, and nothing is scheduled, while the last job still runs.
    bool RunJob()
    {
        UpdateCheckJob();
        if (m_IsRunning)
            return false;
        m_IsRunning = true;
        m_IsCompleted = false;
        m_CurrentJobHandle = Execude();
        return true;
    }

    void UpdateCheckJob()
    {
        if (!m_IsRunning || !m_CurrentJobHandle.IsCompleted())
            return;
        m_IsCompleted = true;
        m_IsRunning = false;
        OnCompleted();
    }

    [[nodiscard]] bool IsRunning() const { return m_IsRunning; }
    [[nodiscard]] bool IsCompleted() const { return m_IsCompleted; }
    [[nodiscard]] bool IsWaitingJob() const { return m_IsRunning && !m_IsCompleted; }
    [[nodiscard]] const Engine::JobHandle& CurrentJobHandle() const { return m_CurrentJobHandle; }

    virtual void Dispose() {}

protected:
    /// Schedules the job.
    virtual Engine::JobHandle Execude() = 0;
    virtual void OnCompleted() {}

private:
    bool m_IsRunning = false;
    bool m_IsCompleted = false;
    Engine::JobHandle m_CurrentJobHandle;
};

} // namespace TqGame::TqEcs
