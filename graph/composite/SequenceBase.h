#pragma once

#include "graph/core/ActionBase.h"
#include "graph/shared/Children.h"

namespace TqGame::Graph
{

class SequenceBase;

class Step
{
public:
    explicit Step(std::shared_ptr<IActionBase> action) : m_Action(std::move(action)) {}

    [[nodiscard]] IActionBase& Action() const { return Engine::Deref(m_Action, "step's action"); }
    [[nodiscard]] std::string ToString() const { return "[步骤]" + Action().ToString(); }

    void Construct(Graphs& graph, const SequenceBase& group);
    void Run() { Action().Run(); }
    Status Update() { return Action().Update(); }
    void Dispose() { Action().Dispose(); }
    void ProcessEvent(const IActionBase::Visitor& visitor) { Action().Accept(visitor); }

private:
    std::shared_ptr<IActionBase> m_Action;
};

/// Runs its actions one after another, each from the update after the last one ended. A step that fails or is
/// interrupted ends the sequence the same way. Run starts it from its first step, every time.
class SequenceBase : public ConstructedAction
{
public:
    void Run() final;
    Status Update() final;
    void Accept(const Visitor& visitor) final;

protected:
    virtual std::vector<std::shared_ptr<IActionBase>> CreateActions() = 0;
    virtual void OnCreate() {}
    virtual void OnUpdate(Status /*status*/, IActionBase& /*action*/) {}
    virtual void OnRelease() {}

private:
    void Build() final;
    void TearDown() final;
    void RunNextStep();

    Shared::Children<Step> m_Steps;
    std::shared_ptr<Step> m_Current;
};

} // namespace TqGame::Graph
