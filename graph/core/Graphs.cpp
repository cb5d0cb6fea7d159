/*
 * Runs the actions of all agents, one update each per call of Graphs::Update. DoAction hands an
 * action to its agent, constructs it and runs it; from then on the agent updates it, tells its
 * blackboard the status, and on an ending status completes, disposes and forgets it. Exceptions
 * are caught for each action, so one that fails does not keep the others from their turn.
 */
#include "graph/core/Graphs.h"

namespace TqGame::Graph
{
namespace
{

// Shared by all Graphs in the process, so ids stay distinct between them: the first agent gets
// 100, the next 101, whichever Graphs creates it.
std::int64_t m_LastGuid = 100;

} // namespace

std::shared_ptr<Agent> Agent::Create(std::int64_t proxyId, Graphs& graph, std::shared_ptr<IActorBase> actor)
{
    std::shared_ptr<Agent> agent = BasicAgent::Create(proxyId, std::move(actor));
    agent->m_Graphs = &graph;
    return agent;
}

void Agent::Update()
{
    ForEachAction([this](const std::shared_ptr<IActionBase>& action) { UpdateAction(action); });
}

void Agent::ProcessEvent(const IActionBase::Visitor& visitor)
{
    ForEachAction([&](const std::shared_ptr<IActionBase>& action) { action->Accept(visitor); });
}

void Agent::UpdateAction(const std::shared_ptr<IActionBase>& action)
{
    Status status = Status::Running;
    try
    {
        status = action->Update();
        if (const std::shared_ptr<IBlackboard> blackboard = action->GetBlackBoard())
            blackboard->SetResult(status);
    }
    catch (...)
    {
        m_Graphs->LogException();
        // A throw from SetResult lands here too, so an action that has just succeeded is then
        // ended as a failure.
        status = Status::Failure;
    }

    // The update may have disabled or removed the agent, which disposes its actions. One that is
    // no longer held must not be completed.
    if (status == Status::None || status == Status::Running || !Holds(action))
        return;
    try
    {
        EndAction(action, status == Status::Success);
    }
    catch (...)
    {
        if (status == Status::Interrupt)
            throw;
        m_Graphs->LogException();
    }
}

void Agent::EndAction(const std::shared_ptr<IActionBase>& action, bool success)
{
    // Runs even when the callback throws, so that an ended action is not updated again in the next
    // frame.
    const Engine::ScopeExit forget([&] { Forget(action); });
    action->Complete(success);
    DiscardAction(action);
}

void Graphs::Update()
{
    m_Agents.ForEach([](Agent& agent) { agent.Update(); });
}

std::int64_t Graphs::CreateAgent(std::shared_ptr<IActorBase> actor)
{
    const std::int64_t proxyId = m_LastGuid++;
    m_Agents.Add(proxyId, Agent::Create(proxyId, *this, std::move(actor)));
    return proxyId;
}

void Graphs::DoAction(std::int64_t proxyId, std::shared_ptr<IActionBase> action,
                      std::shared_ptr<IBlackboard> blackBoard, IActionBase::Callback callback)
{
    const std::shared_ptr<Agent> agent = m_Agents.Find(proxyId);
    if (!agent || !action)
        return;

    const std::shared_ptr<IActorBase> actor = agent->Actor();
    // Appended before it is constructed, so that Holds can tell below whether a creation hook has
    // dropped it.
    agent->AppendAction(action);
    IActionBase& constructed = action->Construct(*this, actor, blackBoard);
    if (agent->Holds(action)) // unless a creation hook has removed the agent
        constructed.SetCallback(std::move(callback)).Run();
}

bool Graphs::TryGetActorByProxyId(std::int64_t proxyId, std::shared_ptr<IActorBase>& actor) const
{
    const std::shared_ptr<Agent> agent = m_Agents.Find(proxyId);
    actor = agent ? agent->Actor() : nullptr;
    // The result tells whether the agent exists; the actor is set to null when it does not.
    return agent != nullptr;
}

void Graphs::Log(const std::string& message) const
{
    if (m_Logger && m_EnableDebug)
        m_Logger->Log(message);
}

void Graphs::LogError(const std::string& message) const
{
    if (m_Logger && m_EnableDebug)
        m_Logger->LogError(message);
}

void Graphs::LogException(const std::exception_ptr& exception) const
{
    if (m_Logger && m_EnableDebug)
        m_Logger->LogException(exception);
}

} // namespace TqGame::Graph
