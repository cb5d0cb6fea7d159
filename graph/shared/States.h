#pragma once

#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "graph/shared/Children.h"

// How a state machine moves, which is the same in the frame-based and the time-based runtime.
namespace TqGame::Graph::Shared
{

/// A way out of a state. With an exit time it is tried only once the state's action has finished.
template <typename TState>
class BasicTransition
{
public:
    BasicTransition(std::string stateName, bool hasExitTime)
        : m_DitState(std::move(stateName)), m_HasExitTime(hasExitTime)
    {
    }
    virtual ~BasicTransition() = default;

    [[nodiscard]] bool HasExitTime() const { return m_HasExitTime; }
    [[nodiscard]] const std::string& DitState() const { return m_DitState; }
    [[nodiscard]] std::shared_ptr<TState> Current() const { return m_Current.lock(); }
    void Construct(const std::shared_ptr<TState>& state) { m_Current = state; }

    virtual bool Check() = 0;

private:
    std::string m_DitState;
    bool m_HasExitTime;
    std::weak_ptr<TState> m_Current;
};

/// A named action with its transitions. When the action finishes and none of them fires, a looping state goes on
/// updating and testing; any other stays current and does nothing more.
template <typename TState, typename TAction>
class BasicState : public std::enable_shared_from_this<TState>
{
public:
    using Transitions = std::vector<std::shared_ptr<BasicTransition<TState>>>;

    BasicState(std::string stateName, bool loop, std::shared_ptr<TAction> action, Transitions transitions = {})
        : m_StateName(std::move(stateName)),
          m_Loop(loop),
          m_Action(std::move(action)),
          m_Transitions(std::move(transitions))
    {
    }

    [[nodiscard]] const std::string& StateName() const { return m_StateName; }

    void Enter()
    {
        m_Exit = false;
        GetAction().Run();
    }

    void Exit() { m_Exit = false; }

protected:
    [[nodiscard]] TAction& GetAction() const { return Engine::Deref(m_Action, "state's action"); }

    void ConstructTransitions()
    {
        m_Discarded = false;
        for (const auto& transition : m_Transitions)
            Engine::Deref(transition, "transition").Construct(this->shared_from_this());
    }

    void MarkDiscarded() { m_Discarded = true; }

    /// The name of the state to be in. `updateAction` answers whether the action has finished.
    template <typename UpdateAction>
    const std::string& Advance(UpdateAction updateAction)
    {
        if (m_Exit)
            return m_StateName;

        m_Exit = updateAction();
        for (const auto& transition : m_Transitions)
        {
            if (!m_Discarded && (m_Exit || !transition->HasExitTime()) && transition->Check())
                return transition->DitState();
        }
        m_Exit = m_Exit && !m_Loop;
        return m_StateName;
    }

private:
    std::string m_StateName;
    bool m_Loop;
    std::shared_ptr<TAction> m_Action;
    Transitions m_Transitions;
    bool m_Exit = false;
    bool m_Discarded = false;
};

/// A machine's states, and which of them is current. A state that is left is not told.
template <typename TState>
class StateTable
{
public:
    explicit StateTable(std::string initState) : m_InitState(std::move(initState)) {}

    void Add(const std::string& id, const std::shared_ptr<TState>& state)
    {
        if (m_ByName.contains(id))
            throw Engine::ArgumentException(Engine::Format("There already is a state '{0}'.", id));
        m_States.Add(state);
        m_ByName.emplace(id, state);
    }

    [[nodiscard]] const Children<TState>& States() const { return m_States; }

    void Run() { MoveTo(m_InitState); }

    /// Updates the current state with these arguments, and follows its answer.
    template <typename... Args>
    void Update(Args... args)
    {
        const std::shared_ptr<TState> current = m_Current;
        const std::string& next = Engine::Deref(current, "current state").Update(args...);
        if (next == m_State || !m_Current)
            return;
        current->Exit();
        MoveTo(next);
    }

    void Discard(void (TState::*end)())
    {
        m_Current = nullptr;
        m_ByName.clear();
        m_States.Discard(end);
    }

private:
    void MoveTo(const std::string& name)
    {
        const auto found = m_ByName.find(name);
        if (found == m_ByName.end())
            throw Engine::KeyNotFoundException(Engine::Format("There is no state '{0}'.", name));
        m_State = name;
        std::shared_ptr(m_Current = found->second)->Enter();
    }

    std::string m_InitState;
    std::string m_State;
    std::shared_ptr<TState> m_Current;
    Children<TState> m_States;
    Engine::StringMap<std::shared_ptr<TState>> m_ByName;
};

} // namespace TqGame::Graph::Shared
