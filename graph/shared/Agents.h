#pragma once

#include "engine/core/ScopeExit.h"
#include "foundation/collections/ObjectPool.h"
#include "foundation/collections/UpdateMap.h"
#include "foundation/collections/UpdateSet.h"

// The bookkeeping of agents, which is the same in the frame-based and the time-based runtime.
namespace TqGame::Graph::Shared
{

/// An actor and its running actions. `Discard` is how that runtime ends an action, and happens to each exactly once,
/// whichever callback removes or disables the agent. Agents are pooled.
template <typename TAgent, typename TActor, typename TAction, void (TAction::*Discard)()>
class BasicAgent : public std::enable_shared_from_this<TAgent>
{
public:
    [[nodiscard]] static std::shared_ptr<TAgent> Create(std::int64_t proxyId, std::shared_ptr<TActor> actor)
    {
        if (!actor)
            Engine::ThrowNullReference("actor");
        std::shared_ptr<TAgent> agent = Pool().Get();
        agent->m_ProxyId = proxyId;
        agent->m_Actor = std::move(actor);
        agent->m_Leaving = false;
        return agent;
    }

    /// Discards its actions and gives it back. While one of its walks is under way, that happens when the walk ends,
    /// or the rest of the walk would run on the agent's next life.
    static void Recycle(const std::shared_ptr<TAgent>& agent)
    {
        agent->DiscardActions();
        agent->m_Recycled = true;
        agent->ReturnWhenIdle();
    }

    [[nodiscard]] const std::shared_ptr<TActor>& Actor() const { return m_Actor; }

    /// True the first time only, so that a removal from inside a removal does nothing.
    [[nodiscard]] bool BeginLeaving() { return !std::exchange(m_Leaving, true); }

    void AppendAction(const std::shared_ptr<TAction>& action) { m_Actions.Add(action); }
    [[nodiscard]] bool Holds(const std::shared_ptr<TAction>& action) const { return m_Actions.Contains(action); }

    /// Disabling discards the running actions. It does not stop later ones from being updated.
    void SetEnable(bool enable)
    {
        if (std::exchange(m_Enable, enable) == enable)
            return;
        const std::shared_ptr<TActor> actor = m_Actor;
        const std::int64_t proxyId = m_ProxyId;
        if (!enable)
            DiscardActions();
        enable ? actor->Enable(proxyId) : actor->Disable(proxyId);
    }

protected:
    template <typename Visit>
    void ForEachAction(Visit visit)
    {
        ++m_Walks;
        const Engine::ScopeExit leave([this] {
            --m_Walks;
            ReturnWhenIdle();
        });
        m_Actions.Update(visit);
    }

    bool Forget(const std::shared_ptr<TAction>& action) { return m_Actions.Remove(action); }

    void DiscardAction(const std::shared_ptr<TAction>& action)
    {
        if (Forget(action))
            (*action.*Discard)();
    }

    void DiscardActions()
    {
        ForEachAction([this](const std::shared_ptr<TAction>& action) { DiscardAction(action); });
    }

private:
    static Collections::ObjectPool<TAgent>& Pool()
    {
        static Collections::ObjectPool<TAgent> s_Pool([] { return std::make_shared<TAgent>(); });
        return s_Pool;
    }

    void ReturnWhenIdle()
    {
        if (m_Walks > 0 || !std::exchange(m_Recycled, false))
            return;
        m_Actions.Clear();
        m_Actor = nullptr;
        m_Enable = false;
        Pool().Release(this->shared_from_this());
    }

    std::int64_t m_ProxyId = 0;
    std::shared_ptr<TActor> m_Actor;
    Collections::UpdateSet<std::shared_ptr<TAction>> m_Actions;
    std::int32_t m_Walks = 0;
    bool m_Enable = false;
    bool m_Leaving = false;
    bool m_Recycled = false;
};

/// Agents by id, in the order they were created. An id without an agent is ignored.
template <typename TAgent>
class AgentRoster
{
public:
    [[nodiscard]] std::shared_ptr<TAgent> Find(std::int64_t proxyId) const
    {
        return m_Agents.TryGetValue(proxyId).value_or(nullptr);
    }

    void Add(std::int64_t proxyId, std::shared_ptr<TAgent> agent)
    {
        m_Agents.Add(proxyId, std::move(agent));
        SetEnable(proxyId, true);
    }

    void SetEnable(std::int64_t proxyId, bool enable) const
    {
        if (const std::shared_ptr<TAgent> agent = Find(proxyId))
            agent->SetEnable(enable);
    }

    /// True when this call removed it. It goes even if a hook throws on the way.
    bool Remove(std::int64_t proxyId)
    {
        const std::shared_ptr<TAgent> agent = Find(proxyId);
        if (!agent || !agent->BeginLeaving())
            return false;
        {
            const Engine::ScopeExit forget([&] { m_Agents.Remove(proxyId); });
            agent->SetEnable(false);
        }
        TAgent::Recycle(agent);
        return true;
    }

    /// Forgets the agents without telling them or their actions.
    void Clear() { m_Agents.Clear(); }

    template <typename Visit>
    void ForEach(Visit visit)
    {
        m_Agents.UpdateValue([&](const std::shared_ptr<TAgent>& agent) { visit(*agent); });
    }

private:
    Collections::UpdateMap<std::int64_t, std::shared_ptr<TAgent>> m_Agents;
};

} // namespace TqGame::Graph::Shared
