#include "app/managers/flow/FlowManager.h"

#include "engine/core/ScopeExit.h"
#include "engine/core/Time.h"

namespace TqGame::AOT::Flow
{

void Agent::Update(float deltaTime)
{
    ForEachAction([&](const std::shared_ptr<IActionBase>& action) {
        if (action->Update(deltaTime))
            DiscardAction(action);
    });
}

void Agent::Interrupt()
{
    ForEachAction([](const std::shared_ptr<IActionBase>& action) { action->Interrupt(); });
}

std::int64_t FlowManager::CreateAgent(std::shared_ptr<IActorBase> actor)
{
    const std::int64_t proxyId = m_Proxies.Create();
    m_Agents.Add(proxyId, Agent::Create(proxyId, std::move(actor)));
    return proxyId;
}

void FlowManager::RemoveAgent(std::int64_t proxyId)
{
    // The agent leaves the roster even when a hook throws on its way out, and its id is then free again too. A
    // removal from inside one of its own hooks finds it still listed, and leaves the id to this outer one.
    const bool listed = m_Agents.Find(proxyId) != nullptr;
    const Engine::ScopeExit recycle([&] {
        if (listed && !m_Agents.Find(proxyId))
            m_Proxies.Recycle(proxyId);
    });
    m_Agents.Remove(proxyId);
}

void FlowManager::DoAction(std::int64_t proxyId, std::shared_ptr<IActionBase> action,
                           std::shared_ptr<IBlackboard> blackBoard, Engine::Action<> callback)
{
    const std::shared_ptr<Agent> agent = m_Agents.Find(proxyId);
    if (!agent || !action)
        return;

    const std::shared_ptr<IActorBase> actor = agent->Actor();
    agent->AppendAction(action);
    IActionBase& constructed = action->Construct(actor, blackBoard);
    if (agent->Holds(action)) // unless a creation hook has removed the agent
        constructed.SetCallback(std::move(callback)).Run();
}

void FlowManager::Interrupt(std::int64_t proxyId)
{
    if (const std::shared_ptr<Agent> agent = m_Agents.Find(proxyId))
        agent->Interrupt();
}

void FlowManager::Update()
{
    m_Agents.ForEach([deltaTime = Engine::Time::Delta()](Agent& agent) { agent.Update(deltaTime); });
}

} // namespace TqGame::AOT::Flow
