#pragma once

#include "graph/flow/FlowBase.h"

namespace TqGame::Graph
{

/// Begins a chain when its flow is run.
class Start final : public NodeBase
{
public:
    [[nodiscard]] const ControlOutputPtr& Output() const { return m_Output; }
    void Run() override;

private:
    void OnConstruct() override { m_Output = ControlOutput("Output"); }

    ControlOutputPtr m_Output;
};

/// Base of the nodes that execution enters through a port "Enter".
class EnteredNode : public NodeBase
{
public:
    [[nodiscard]] const ControlInputPtr& Enter() const { return m_Enter; }

protected:
    void AddEnter() { m_Enter = ControlInput("Enter", {this, &EnteredNode::EnterHandle}); }

private:
    virtual Engine::Task<> EnterHandle(FlowBase& flow) = 0;

    ControlInputPtr m_Enter;
};

/// For an action that wants ports on the node it sits in. Without it, the node cannot be entered.
class IFlowPortContainer
{
public:
    virtual ~IFlowPortContainer() = default;

    [[nodiscard]] virtual bool EnableExit() const = 0;
    virtual void InputPorts(NodeBase& node) = 0;
    virtual void OutputPorts(NodeBase& node) = 0;
};

/// Runs an action each time it is entered, and goes on through "Exit" when that succeeds.
class Action final : public EnteredNode
{
public:
    explicit Action(std::shared_ptr<IActionBase> action) : m_Action(std::move(action)) {}

    [[nodiscard]] const ControlOutputPtr& Exit() const { return m_Exit; }
    void Update() override;
    void ProcessEvent(const IActionBase::Visitor& visitor) override { Wrapped().Accept(visitor); }

private:
    void OnConstruct() override;
    void OnDispose() override { Wrapped().Dispose(); }
    Engine::Task<> EnterHandle(FlowBase& flow) override;
    Engine::Task<> Leave();
    [[nodiscard]] bool HasEnded() const { return m_Status != Status::Running; }
    [[nodiscard]] IActionBase& Wrapped() const { return Engine::Deref(m_Action, "node's action"); }

    std::shared_ptr<IActionBase> m_Action;
    ControlOutputPtr m_Exit;
    Status m_Status = Status::None;
};

class If final : public EnteredNode
{
public:
    [[nodiscard]] const ValueInputPtr<bool>& Condition() const { return m_Condition; }
    [[nodiscard]] const ControlOutputPtr& TrueExit() const { return m_TrueExit; }
    [[nodiscard]] const ControlOutputPtr& FalseExit() const { return m_FalseExit; }

private:
    void OnConstruct() override;
    Engine::Task<> EnterHandle(FlowBase&) override
    {
        return (m_Condition->Value() ? m_TrueExit : m_FalseExit)->Execute();
    }

    ValueInputPtr<bool> m_Condition;
    ControlOutputPtr m_TrueExit;
    ControlOutputPtr m_FalseExit;
};

/// Runs "Body" for each index from the first up to, but not including, the last, and then "Exit". With a step that
/// is not positive it runs neither.
class For final : public EnteredNode
{
public:
    [[nodiscard]] const ControlOutputPtr& Exit() const { return m_Exit; }
    [[nodiscard]] const ControlOutputPtr& Body() const { return m_Body; }
    [[nodiscard]] const ValueInputPtr<std::int32_t>& FirstIndex() const { return m_FirstIndex; }
    [[nodiscard]] const ValueInputPtr<std::int32_t>& LastIndex() const { return m_LastIndex; }
    [[nodiscard]] const ValueInputPtr<std::int32_t>& Step() const { return m_Step; }
    [[nodiscard]] const ValueOutputPtr<std::int32_t>& Index() const { return m_Index; }

private:
    void OnConstruct() override;
    Engine::Task<> EnterHandle(FlowBase& flow) override;

    ControlOutputPtr m_Exit;
    ControlOutputPtr m_Body;
    ValueInputPtr<std::int32_t> m_FirstIndex;
    ValueInputPtr<std::int32_t> m_LastIndex;
    ValueInputPtr<std::int32_t> m_Step;
    ValueOutputPtr<std::int32_t> m_Index;
};

/// Goes on through the case with the number of its "Value". Any other value ends the branch.
class Switch final : public EnteredNode
{
public:
    [[nodiscard]] const ValueInputPtr<std::int32_t>& Value() const { return m_Value; }
    [[nodiscard]] const std::vector<ControlOutputPtr>& Cases() const { return m_Cases; }

    /// The output for the next number, keyed "Case0", "Case1" and so on. Construct the node first.
    ControlOutputPtr AddCase();

private:
    void OnConstruct() override;
    Engine::Task<> EnterHandle(FlowBase& flow) override;

    ValueInputPtr<std::int32_t> m_Value;
    std::vector<ControlOutputPtr> m_Cases;
};

/// Ends the loop that next finishes a round.
class Break final : public EnteredNode
{
    void OnConstruct() override { AddEnter(); }
    Engine::Task<> EnterHandle(FlowBase& flow) override;
};

template <typename T>
class GetValue final : public NodeBase
{
public:
    explicit GetValue(Engine::Delegate<T()> getter) : m_Getter(std::move(getter)) {}

    [[nodiscard]] const ValueOutputPtr<T>& Output() const { return m_Output; }

private:
    void OnConstruct() override { m_Output = ValueOutput<T>("Output", m_Getter); }

    Engine::Delegate<T()> m_Getter;
    ValueOutputPtr<T> m_Output;
};

/// Hands its "Input" to a setter, and goes on through "Exit".
template <typename T>
class SetValue final : public EnteredNode
{
public:
    explicit SetValue(Engine::Action<T> setter) : m_Setter(std::move(setter)) {}

    [[nodiscard]] const ControlOutputPtr& Exit() const { return m_Exit; }
    [[nodiscard]] const ValueInputPtr<T>& Input() const { return m_Input; }

private:
    void OnConstruct() override
    {
        AddEnter();
        m_Exit = ControlOutput("Exit");
        m_Input = ValueInput<T>("Input");
    }

    Engine::Task<> EnterHandle(FlowBase&) override
    {
        T value = m_Input->Value();
        if (m_Setter)
            m_Setter(std::move(value));
        return m_Exit->Execute();
    }

    Engine::Action<T> m_Setter;
    ControlOutputPtr m_Exit;
    ValueInputPtr<T> m_Input;
};

} // namespace TqGame::Graph
