#pragma once

#include "graph/core/IActionBase.h"

namespace TqGame::Graph
{

/// What leaves, composites and flows have in common: the context they were constructed with, their callback, and
/// being disposed only once.
class ConstructedAction : public IActionBase
{
public:
    IActionBase& Construct(Graph::Graphs& graphs, const std::shared_ptr<IActorBase>& actor,
                           const std::shared_ptr<IBlackboard>& blackboard) final;
    IActionBase& SetCallback(Callback callback) final;
    void Complete(bool success) final;
    void Dispose() final;
    [[nodiscard]] std::shared_ptr<IBlackboard> GetBlackBoard() const override { return m_Blackboard; }

    [[nodiscard]] Graph::Graphs& Graphs() const { return Engine::Deref(m_Graphs, "action's graphs"); }
    [[nodiscard]] std::shared_ptr<IActorBase> Actor() const { return m_Actor.lock(); }
    [[nodiscard]] const std::shared_ptr<IBlackboard>& Blackboard() const { return m_Blackboard; }
    [[nodiscard]] bool IsDisposed() const { return m_Disposed; }

protected:
    void DropCallback() { m_Callback = nullptr; }

private:
    virtual void Build() = 0;
    virtual void TearDown() = 0;

    Graph::Graphs* m_Graphs = nullptr;
    std::weak_ptr<IActorBase> m_Actor;
    std::shared_ptr<IBlackboard> m_Blackboard;
    Callback m_Callback;
    bool m_Disposed = false;
};

/// Where a leaf stands in its own cycle.
enum class ActionState : std::int32_t
{
    Idle,
    Enter,
    Running,
    Exit
};

/// The part of ActionBase that does not depend on the actor's type.
class LeafAction : public ConstructedAction
{
public:
    void Run() final;

    /// The first update enters as well, and the one that ends it exits. A hook that throws is logged and fails it.
    Status Update() final;

    void Accept(const Visitor& visitor) final { visitor(*this); }
    [[nodiscard]] std::int32_t StepID() const override = 0;

protected:
    virtual void OnCreate() {}
    virtual void OnEnter() {}
    virtual Status OnUpdate() { return Status::Success; }
    virtual void OnExit() {}
    virtual void OnDispose() {}

private:
    [[nodiscard]] virtual bool CheckActor() const = 0;

    void Build() final;
    void TearDown() final;
    void Advance();
    void Exit();

    ActionState m_ActionState = ActionState::Idle;
    Status m_Status = Status::None;
    bool m_HasActor = false;
};

/// Base of a leaf that works on actors of type `T`. With any other actor none of its hooks runs, and it reports None.
template <typename T>
class ActionBase : public LeafAction
{
public:
    [[nodiscard]] std::shared_ptr<T> Actor() const { return std::dynamic_pointer_cast<T>(LeafAction::Actor()); }

private:
    [[nodiscard]] bool CheckActor() const final { return Actor() != nullptr; }
};

} // namespace TqGame::Graph
