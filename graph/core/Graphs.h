#pragma once

#include "graph/core/IActionBase.h"
#include "graph/shared/Agents.h"

namespace TqGame::Graph
{

class IGraphLogger
{
public:
    virtual ~IGraphLogger() = default;

    virtual void Log(const std::string& message) = 0;
    virtual void LogError(const std::string& message) = 0;
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

/// Runs one actor's actions, in the order they were handed in.
class Agent final : public Shared::BasicAgent<Agent, IActorBase, IActionBase, &IActionBase::Dispose>
{
public:
    [[nodiscard]] static std::shared_ptr<Agent> Create(std::int64_t proxyId, Graphs& graph,
                                                       std::shared_ptr<IActorBase> actor);

    void Update();
    void Dispose() { DiscardActions(); }
    void ProcessEvent(const IActionBase::Visitor& visitor);

private:
    void UpdateAction(const std::shared_ptr<IActionBase>& action);
    void EndAction(const std::shared_ptr<IActionBase>& action, bool success);

    Graphs* m_Graphs = nullptr;
};

/// The frame-based action runtime. The scripts give each actor an agent, hand the agents actions, and call Update once
/// a frame, which advances every action by one step. An id without an agent is ignored everywhere.
class Graphs
{
public:
    explicit Graphs(std::shared_ptr<IGraphLogger> logger = nullptr) : m_Logger(std::move(logger)) {}

    /// An action that throws ends as a failure. Only what is thrown while one is interrupted reaches the caller.
    void Update();

    /// Forgets the agents. Neither they nor their actions are told.
    void Dispose() { m_Agents.Clear(); }

    /// The actor is enabled before this returns. An id is never used again, by any Graphs.
    std::int64_t CreateAgent(std::shared_ptr<IActorBase> actor);

    /// Disabling disposes the running actions without completing them.
    void SetAgentEnable(std::int64_t proxyId, bool enable) { m_Agents.SetEnable(proxyId, enable); }
    void RemoveAgent(std::int64_t proxyId) { m_Agents.Remove(proxyId); }

    /// Constructs and runs the action. Its first update comes with its agent's next turn.
    void DoAction(std::int64_t proxyId, std::shared_ptr<IActionBase> action,
                  std::shared_ptr<IBlackboard> blackBoard = nullptr, IActionBase::Callback callback = nullptr);

    bool TryGetActorByProxyId(std::int64_t proxyId, std::shared_ptr<IActorBase>& actor) const;

    /// Calls `visitor` with every leaf that is a `T`, of all agents or of one.
    template <typename T>
    void Broadcast(const Engine::Action<T*>& visitor)
    {
        m_Agents.ForEach([erased = IActionBase::VisitorOf<T>(visitor)](Agent& agent) { agent.ProcessEvent(erased); });
    }

    template <typename T>
    void SendMessage(std::int64_t proxyId, const Engine::Action<T*>& visitor)
    {
        if (const std::shared_ptr<Agent> agent = m_Agents.Find(proxyId))
            agent->ProcessEvent(IActionBase::VisitorOf<T>(visitor));
    }

    /// The logger hears nothing unless debug mode is on.
    void ConfigDebugMode(bool enable) { m_EnableDebug = enable; }
    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;
    void LogException(const std::exception_ptr& exception = std::current_exception()) const;

private:
    std::shared_ptr<IGraphLogger> m_Logger;
    Shared::AgentRoster<Agent> m_Agents;
    bool m_EnableDebug = false;
};

} // namespace TqGame::Graph
