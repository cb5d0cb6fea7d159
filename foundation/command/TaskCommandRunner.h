#pragma once

#include "engine/core/ConcurrentQueue.h"
#include "engine/scene/Component.h"
#include "foundation/command/TaskCommand.h"

namespace TqGame::TqTask
{

/// A runner's queues. Producers and parallel drains share them, so no other thread ever touches the component.
struct CommandQueues
{
    using Queue = Engine::ConcurrentQueue<std::shared_ptr<ITaskCommand>>;

    void Enqueue(std::shared_ptr<ITaskCommand> cmd);

    Queue Normal;
    Queue Fast;
    Queue Slow;
    Queue Parallel;
    std::atomic<bool> Closed = false; ///< The runner has been destroyed.
};

/// Executes queued commands once a frame: parallel ones on the pool, every fast one, normal ones within a budget
/// that shrinks with the frame rate, and slow ones every fourth frame within half of it.
class TaskCommandRunner final : public Engine::Component
{
public:
    /// The engine's target, as it was when a runner last started.
    static inline std::int32_t TargetFrameRate = 0;

    void Enqueue(std::shared_ptr<ITaskCommand> cmd) const { m_Queues->Enqueue(std::move(cmd)); }

    /// The commands are neither executed nor given back to their pools.
    void ClearAllCommand() const;

    [[nodiscard]] const std::shared_ptr<CommandQueues>& Queues() const { return m_Queues; }
    [[nodiscard]] std::int32_t CurrentFrameCommandCount() const { return m_CurrentFrameCommandCount; }
    [[nodiscard]] float FPS() const { return m_FPS; }

    /// The budget at full frame rate.
    std::int32_t MaxCommandPerframe = 512;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetMaxFrameCount();
    void UpdateCmd() const;
    static void ExecudeCmdQueue(CommandQueues::Queue& queue, std::int32_t limit);

    std::shared_ptr<CommandQueues> m_Queues = std::make_shared<CommandQueues>();
    std::int32_t m_CurrentFrameCommandCount = 0;
    float m_FPS = 0;
};

} // namespace TqGame::TqTask
