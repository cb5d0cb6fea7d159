#pragma once

#include "app/managers/flow/IActionBase.h"
#include "graph/shared/States.h"

namespace TqGame::AOT::Flow
{

/// What the three composites have in common. Each is released only once, and Run starts it afresh every time.
class CompositeAction : public IActionBase
{
public:
    IActionBase& Construct(const std::shared_ptr<IActorBase>& actor,
                           const std::shared_ptr<IBlackboard>& blackBoard) final;
    IActionBase& SetCallback(Engine::Action<> callback) final;
    void Release() final;

    /// A NotSupportedException; use Blackboard.
    [[nodiscard]] std::shared_ptr<IBlackboard> GetBlackBoard() const final;

    [[nodiscard]] std::shared_ptr<IActorBase> Actor() const { return m_Actor.lock(); }
    [[nodiscard]] const std::shared_ptr<IBlackboard>& Blackboard() const { return m_Blackboard; }

protected:
    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    virtual void OnRelease() {}

    [[nodiscard]] bool IsReleased() const { return m_Released; }

    /// Calls the callback, and answers an update with "finished".
    bool Finish() const;

private:
    virtual void CreateChildren() = 0;
    virtual void ConstructChildren() = 0;
    virtual void ReleaseChildren() = 0;

    std::weak_ptr<IActorBase> m_Actor;
    std::shared_ptr<IBlackboard> m_Blackboard;
    Engine::Action<> m_Callback;
    bool m_Released = false;
};

/// One action of a sequence.
class Step
{
public:
    explicit Step(std::shared_ptr<IActionBase> action) : m_Action(std::move(action)) {}

    void Construct(const CompositeAction& group) { Action().Construct(group.Actor(), group.Blackboard()); }
    void Run() { Action().Run(); }
    bool Update(float deltaTime) { return Action().Update(deltaTime); }
    void Interrupt() { Action().Interrupt(); }
    void Release() { Action().Release(); }

private:
    [[nodiscard]] IActionBase& Action() const { return Engine::Deref(m_Action, "child action"); }

    std::shared_ptr<IActionBase> m_Action;
};

/// Runs its actions one after another.
class SequenceBase : public CompositeAction
{
public:
    void Run() final;
    bool Update(float deltaTime) final;
    void Interrupt() final;

protected:
    virtual std::vector<std::shared_ptr<IActionBase>> CreateActions() = 0;

private:
    void CreateChildren() final;
    void ConstructChildren() final;
    void ReleaseChildren() final { m_Steps.Discard(&Step::Release); }
    void RunNextStep() { std::shared_ptr(m_Current = m_Steps.TakeNext())->Run(); }

    Graph::Shared::Children<Step> m_Steps;
    std::shared_ptr<Step> m_Current;
};

class State final : public Graph::Shared::BasicState<State, IActionBase>
{
public:
    using BasicState::BasicState;

    void Construct(const CompositeAction& group);

    /// The name of the state to be in.
    const std::string& Update(float deltaTime);
    void Interrupt() { GetAction().Interrupt(); }
    void Release();
};

using TransitionBase = Graph::Shared::BasicTransition<State>;

/// Runs one state's action at a time. It never finishes, and calls neither its callback nor OnUpdate.
class StateMachineBase : public CompositeAction
{
public:
    /// `state` is the first one, under the name `id`.
    StateMachineBase(const std::string& id, const std::shared_ptr<State>& state) : m_States(id) { AddState(id, state); }

    void AddState(const std::string& id, const std::shared_ptr<State>& state) { m_States.Add(id, state); }

    void Run() final { m_States.Run(); }
    bool Update(float deltaTime) final;
    void Interrupt() final;

protected:
    virtual std::vector<std::shared_ptr<State>> CreateAllState() = 0;

private:
    void CreateChildren() final;
    void ConstructChildren() final;
    void ReleaseChildren() final { m_States.Discard(&State::Release); }

    Graph::Shared::StateTable<State> m_States;
};

/// An action that is updated from a given second of its timeline on.
class Track : private Step
{
public:
    Track(float tick, std::shared_ptr<IActionBase> action) : Step(std::move(action)), m_Tick(tick) {}

    using Step::Construct;
    using Step::Interrupt;
    using Step::Run;

    bool Update(float time, float deltaTime) { return !(m_Tick > time) && Step::Update(deltaTime); }
    void Release() { Step::Release(); }

private:
    float m_Tick;
};

/// Runs its tracks side by side, and finishes when all have.
class TimelineBase : public CompositeAction
{
public:
    void Run() final;
    bool Update(float deltaTime) final;

    /// Reaches the tracks that have not finished.
    void Interrupt() final;

    /// A NotSupportedException.
    void SetBlackBoard(const std::shared_ptr<IBlackboard>& blackBoard);

protected:
    virtual std::vector<std::shared_ptr<Track>> CreateAllTrack() = 0;

private:
    void CreateChildren() final;
    void ConstructChildren() final;
    void ReleaseChildren() final { m_Tracks.Discard(&Track::Release); }

    Graph::Shared::Children<Track> m_Tracks;
    float m_Time = 0; ///< Seconds since Run.
};

} // namespace TqGame::AOT::Flow
