#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/flow/IActionBase.h"
#include "foundation/common/UidGenerator.h"
#include "graph/shared/Agents.h"

namespace TqGame::AOT::Flow
{

/// Runs one actor's actions, in the order they were handed in, and releases each as it finishes.
class Agent final : public Graph::Shared::BasicAgent<Agent, IActorBase, IActionBase, &IActionBase::Release>
{
public:
    void Update(float deltaTime);
    void Interrupt();
    void Release() { DiscardActions(); }
};

/// Runs the agents of the time-based action runtime, with each frame's delta time. An id without an agent is ignored
/// everywhere. Stopping the manager forgets the agents without releasing their actions.
class FlowManager final : public ManagerBase, public IUpdatableManager
{
public:
    /// Ids start at 0, and those of removed agents are used again, oldest first.
    std::int64_t CreateAgent(std::shared_ptr<IActorBase> actor);

    /// Disabling releases the running actions.
    void SetAgentEnable(std::int64_t proxyId, bool enable) { m_Agents.SetEnable(proxyId, enable); }
    void RemoveAgent(std::int64_t proxyId);

    /// Constructs and runs a composite. A leaf is a NotSupportedException, and stays with the agent, never run.
    void DoAction(std::int64_t proxyId, std::shared_ptr<IActionBase> action,
                  std::shared_ptr<IBlackboard> blackBoard = nullptr, Engine::Action<> callback = nullptr);

    /// Tells every action of the agent. None is stopped by it.
    void Interrupt(std::int64_t proxyId);

private:
    void Update() override;
    void OnExit() override { m_Agents.Clear(); }

    Graph::Shared::AgentRoster<Agent> m_Agents;
    Common::UidGenerator m_Proxies;
};

} // namespace TqGame::AOT::Flow
