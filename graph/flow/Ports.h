#pragma once

#include "engine/core/Delegate.h"
#include "engine/tasks/Task.h"

namespace TqGame::Graph
{

class FlowBase;

/// A named socket of a node. Its node owns it; ports only refer to each other.
class PortBase
{
public:
    virtual ~PortBase() = default;

    [[nodiscard]] const std::string& Key() const { return m_Key; }
    [[nodiscard]] std::shared_ptr<FlowBase> Flow() const { return m_Flow.lock(); }

    /// Whether it belongs to a node.
    [[nodiscard]] bool Enable() const { return m_HasNode; }

private:
    friend class NodeBase;

    std::string m_Key;
    std::weak_ptr<FlowBase> m_Flow;
    bool m_HasNode = false;
};

/// Where execution enters a node.
class ControlInput final : public PortBase
{
public:
    using Handler = Engine::Delegate<Engine::Task<>(FlowBase&)>;

    ControlInput& Assign(Handler handler)
    {
        m_Action = std::move(handler);
        return *this;
    }

private:
    friend class Connection;

    Handler m_Action;
};

/// Where execution leaves a node.
class ControlOutput final : public PortBase
{
public:
    /// Runs everything downstream, and ends when all of that has. With nothing connected the branch just ends. The
    /// task is cancelled if the flow is disposed, before or meanwhile.
    Engine::Task<> Execute();

private:
    friend FlowBase;

    std::weak_ptr<ControlInput> m_Input;
};

/// One execution of a control output: from `output` into `input`.
class Connection
{
public:
    Connection(std::shared_ptr<ControlInput> input, const ControlOutput* output)
        : m_Input(std::move(input)), m_Output(output)
    {
    }

    [[nodiscard]] const ControlOutput* Output() const { return m_Output; }

    Engine::Task<> Execute() const;

private:
    std::shared_ptr<ControlInput> m_Input;
    const ControlOutput* m_Output; ///< Not owned; the port outlives what it starts.
};

/// A value that a node offers: its getter's answer if it has one, otherwise what was stored.
template <typename T>
class ValueOutput final : public PortBase
{
public:
    [[nodiscard]] T Value() const { return m_GetValue ? m_GetValue() : m_Value; }
    void SetValue(T value) { m_Value = std::move(value); }
    void Getter(Engine::Delegate<T()> getter) { m_GetValue = std::move(getter); }

private:
    T m_Value{};
    Engine::Delegate<T()> m_GetValue;
};

/// A value that a node needs. Every read asks the connected output afresh.
template <typename T>
class ValueInput final : public PortBase
{
public:
    [[nodiscard]] T Value() const { return GetValue(); }
    void SetDefaultValue(T value) { m_DefaultValue = std::move(value); }

    [[nodiscard]] T GetValue() const
    {
        const std::shared_ptr<ValueOutput<T>> output = m_Output.lock();
        return output ? output->Value() : m_DefaultValue;
    }

private:
    friend FlowBase;

    T m_DefaultValue{};
    std::weak_ptr<ValueOutput<T>> m_Output;
};

} // namespace TqGame::Graph
