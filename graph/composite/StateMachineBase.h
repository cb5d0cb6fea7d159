#pragma once

#include "graph/core/ActionBase.h"
#include "graph/shared/States.h"

namespace TqGame::Graph
{

class StateMachineBase;

class State final : public Shared::BasicState<State, IActionBase>
{
public:
    using BasicState::BasicState;

    void Construct(Graphs& graph, const StateMachineBase& group);

    /// The name of the state to be in.
    const std::string& Update();
    void ProcessEvent(const IActionBase::Visitor& visitor) { GetAction().Accept(visitor); }
    void Dispose();
};

using TransitionBase = Shared::BasicTransition<State>;

/// Runs one state's action at a time, and never ends by itself. A name without a state is a KeyNotFoundException.
class StateMachineBase : public ConstructedAction
{
public:
    /// `state` is the first one, under the name `id`.
    StateMachineBase(const std::string& id, const std::shared_ptr<State>& state) : m_States(id) { AddState(id, state); }

    void AddState(const std::string& id, const std::shared_ptr<State>& state) { m_States.Add(id, state); }

    void Run() final { m_States.Run(); }
    Status Update() final;
    void Accept(const Visitor& visitor) final;

protected:
    /// The other states.
    virtual std::vector<std::shared_ptr<State>> CreateAllState() = 0;
    virtual void OnCreate() {}

    /// Not called by the runtime.
    virtual void OnUpdate() {}
    virtual void OnRelease() {}

private:
    void Build() final;
    void TearDown() final;

    Shared::StateTable<State> m_States;
};

} // namespace TqGame::Graph
