/*
 * Sorts commands into four queues and drains them once a frame. Each update turns the last frame's
 * duration into a command budget, hands the parallel queue to a pool task, then drains the fast,
 * normal and, on some frames, slow queues on the spot. Every drain ends in the local Execude,
 * which runs one command and gives it back to its pool.
 */
#include "foundation/command/TaskCommandRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "foundation/command/TaskUtils.h"
#include "foundation/utils/Logger.h"

#include <cmath>

namespace TqGame::TqTask
{
namespace
{

constexpr std::int32_t k_LeastBudget = 4;
constexpr std::int32_t k_SlowFrameInterval = 4;

/// Whatever the budget, a drain takes this share of its queue, so that a backlog always shrinks.
constexpr std::int64_t k_BacklogDivisor = 3;

// An ArgumentException is logged and the drain goes on. Anything else is rethrown after the
// command is back in its pool, which ends the drain and leaves the remaining commands queued.
void Execude(ITaskCommand& cmd)
{
    try
    {
        cmd.Execude();
    }
    catch (const Engine::ArgumentException&)
    {
        Logger::LogError(Engine::Format("执行命令 ：{0} 出错！\n 调用者信息：{1}", cmd, cmd.CallerInfo()));
        Logger::LogException();
    }
    catch (...)
    {
        cmd.Put();
        throw;
    }
    cmd.Put();
}

} // namespace

void CommandQueues::Enqueue(std::shared_ptr<ITaskCommand> cmd)
{
    // The flags are read through this reference before `cmd` is moved into the queue.
    const ITaskCommand& command = Engine::Deref(cmd, "command");
    Queue& queue = command.InParallel() ? Parallel : command.IsSlowCmd() ? Slow : command.IsFastCmd() ? Fast : Normal;
    queue.Enqueue(std::move(cmd));
}

void TaskCommandRunner::ClearAllCommand() const
{
    for (CommandQueues::Queue* queue : {&m_Queues->Normal, &m_Queues->Slow, &m_Queues->Parallel, &m_Queues->Fast})
        queue->Clear();
}

void TaskCommandRunner::Start()
{
    TargetFrameRate = Engine::Application::Settings().TargetFrameRate;
}

void TaskCommandRunner::Update()
{
    m_FPS = 1 / Engine::Time::Delta();
    SetMaxFrameCount();
    UpdateCmd();
}

void TaskCommandRunner::OnDestroy()
{
    m_Queues->Closed = true;
    ClearAllCommand();
}

void TaskCommandRunner::SetMaxFrameCount()
{
    // At 30 FPS with a target of 60 the share is 0.5, so 512 becomes 256. A zero delta gives an
    // infinite ratio, which clamps to 1; NaN would pass through a clamp unpredictably, so it
    // counts as full speed.
    const float ratio = m_FPS / static_cast<float>(TargetFrameRate);
    const float share = std::isnan(ratio) ? 1 : Engine::Clamp01(ratio);
    m_CurrentFrameCommandCount =
        std::max(Engine::TruncateToInt(share * static_cast<float>(MaxCommandPerframe)), k_LeastBudget);
}

void TaskCommandRunner::UpdateCmd() const
{
    if (!m_Queues->Parallel.Empty())
    {
        // Captures the shared queues and a copy of the limit, not `this`, because the task may
        // outlive the component.
        const auto drain = [queues = m_Queues, limit = MaxCommandPerframe] {
            ExecudeCmdQueue(queues->Parallel, limit);
        };
        TaskUtils::Run(drain, Engine::TypeName<TaskCommandRunner>() + ".ExecudeParallelQueue").Forget();
    }

    ExecudeCmdQueue(m_Queues->Fast, std::numeric_limits<std::int32_t>::max());
    ExecudeCmdQueue(m_Queues->Normal, m_CurrentFrameCommandCount);
    if (Engine::Time::FrameCount() % k_SlowFrameInterval == 0)
        ExecudeCmdQueue(m_Queues->Slow, m_CurrentFrameCommandCount / 2 + 1);
}

void TaskCommandRunner::ExecudeCmdQueue(CommandQueues::Queue& queue, std::int32_t limit)
{
    // The count is taken once, so commands queued during the drain wait for a later one. With a
    // limit of 256, a queue of 100 gets 100 attempts and one of 3000 gets 1000.
    const auto count = static_cast<std::int64_t>(queue.Count());
    for (auto attempts = std::min(count, std::max<std::int64_t>(limit, count / k_BacklogDivisor)); attempts > 0;
         --attempts)
    {
        // May come up empty, as overlapping parallel drains take from the same queue.
        if (const auto cmd = queue.TryDequeue())
            Execude(**cmd);
    }
}

} // namespace TqGame::TqTask
