#pragma once

#include "foundation/command/TaskCommand.h"

#include <any>

/// The front of the command runner. Queueing is for any thread, the rest for the main one.
namespace TqGame::TqTask::TaskCommandUtils
{

/// Does nothing while there is a runner. The runner lives in the active scene, and ends with it.
void CreateCommandRunner();
void DestroyCommandRunner();
void ClearAllCommand();

/// Without a runner, logs an error and drops the command.
void Enqueue(std::shared_ptr<ITaskCommand> cmd);

/// Queues a callback as a command. An empty one is ignored.
void MainthreadCallBack(Engine::Action<> callback, bool slow = false, bool fast = false);
void MainthreadCallBack(Engine::Action<const std::any&> callback, std::any param, bool slow = false, bool fast = false);

} // namespace TqGame::TqTask::TaskCommandUtils
