/*
 * Connects producers on any thread to the one runner component. Creating the runner publishes its
 * shared queues under a mutex, and Enqueue reaches them without touching the component. The
 * queues' Closed flag, not the component handle, tells producers that the runner is gone. The
 * callback helpers wrap a function in a pooled command and send it down the same path.
 */
#include "foundation/command/TaskCommandUtils.h"

#include "foundation/command/MainthreadCommand.h"
#include "foundation/command/TaskCommandRunner.h"
#include "foundation/utils/Logger.h"
#include "foundation/utils/SceneUtils.h"

namespace TqGame::TqTask::TaskCommandUtils
{
namespace
{

Engine::Handle<TaskCommandRunner> m_Runner;

/// The runner as other threads may see it.
std::mutex s_QueuesMutex;
std::shared_ptr<CommandQueues> s_Queues;

// Returns its own shared reference, so the queues stay alive after the lock is released even if
// the runner is destroyed meanwhile.
std::shared_ptr<CommandQueues> LiveQueues()
{
    const std::scoped_lock lock(s_QueuesMutex);
    return s_Queues && !s_Queues->Closed ? s_Queues : nullptr;
}

template <typename Command, typename Callback>
void EnqueueCallBack(std::shared_ptr<Command> cmd, Callback callback, bool slow, bool fast)
{
    // Every field is set on each use, since a recycled command may still hold those of its last
    // one. It must happen before Enqueue, after which the runner may own the command.
    cmd->CallBack = std::move(callback);
    cmd->SlowCmd = slow;
    cmd->FastCmd = fast;
    Enqueue(std::move(cmd));
}

} // namespace

void CreateCommandRunner()
{
    if (LiveQueues())
        return;
    m_Runner = Engine::SceneObject::Create("TaskCommandRunner")->AddComponent<TaskCommandRunner>();
    const std::scoped_lock lock(s_QueuesMutex);
    s_Queues = m_Runner->Queues();
}

void DestroyCommandRunner()
{
    // Closing here makes producers see the end at once, whenever OnDestroy runs, and lets
    // CreateCommandRunner make a new runner straight away.
    if (m_Runner)
        m_Runner->Queues()->Closed = true;
    Utils::Destory(m_Runner);
}

void ClearAllCommand()
{
    if (m_Runner)
        m_Runner->ClearAllCommand();
}

void Enqueue(std::shared_ptr<ITaskCommand> cmd)
{
    if (const std::shared_ptr<CommandQueues> queues = LiveQueues())
        queues->Enqueue(std::move(cmd));
    else
        Logger::LogError("没有初始化命令！需要先运行 TaskCommandUtils.CreateCoomandRunner()");
}

void MainthreadCallBack(Engine::Action<> callback, bool slow, bool fast)
{
    if (callback)
        EnqueueCallBack(MainthreadCommand::Get(), std::move(callback), slow, fast);
}

void MainthreadCallBack(Engine::Action<const std::any&> callback, std::any param, bool slow, bool fast)
{
    if (!callback)
        return;
    std::shared_ptr<MainthreadCommandWithParam> cmd = MainthreadCommandWithParam::Get();
    cmd->param = std::move(param);
    EnqueueCallBack(std::move(cmd), std::move(callback), slow, fast);
}

} // namespace TqGame::TqTask::TaskCommandUtils
