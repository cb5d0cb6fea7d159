#pragma once

#include "engine/core/Text.h"
#include "graph/core/IActionBase.h"
#include "graph/flow/Ports.h"

namespace TqGame::Graph
{

using ControlInputPtr = std::shared_ptr<ControlInput>;
using ControlOutputPtr = std::shared_ptr<ControlOutput>;
template <typename T>
using ValueInputPtr = std::shared_ptr<ValueInput<T>>;
template <typename T>
using ValueOutputPtr = std::shared_ptr<ValueOutput<T>>;

/// One node of a flow, which owns it. It has no ports until it is constructed.
class NodeBase
{
public:
    virtual ~NodeBase() = default;

    void Construct(Graph::Graphs& graphs, FlowBase& flow);
    void Dispose() { OnDispose(); }

    [[nodiscard]] Graph::Graphs& Graphs() const { return Engine::Deref(m_Graphs, "node's graphs"); }
    [[nodiscard]] std::shared_ptr<FlowBase> Flow() const { return m_Flow.lock(); }

    virtual void Run() {}

    /// Called with each update of the flow, while the node has asked for that.
    virtual void Update() {}
    virtual void ProcessEvent(const IActionBase::Visitor& /*visitor*/) {}

    // These add a port and return it. One whose key is taken is returned too, but belongs to no node.
    ControlInputPtr ControlInput(const std::string& key, Graph::ControlInput::Handler handler);
    ControlOutputPtr ControlOutput(const std::string& key) { return NewPort<Graph::ControlOutput>(key); }

    template <typename T>
    ValueInputPtr<T> ValueInput(const std::string& key)
    {
        return NewPort<Graph::ValueInput<T>>(key);
    }

    template <typename T>
    ValueOutputPtr<T> ValueOutput(const std::string& key, Engine::Delegate<T()> getter = nullptr)
    {
        ValueOutputPtr<T> port = NewPort<Graph::ValueOutput<T>>(key);
        port->Getter(std::move(getter));
        return port;
    }

    /// A missing key is a KeyNotFoundException; a port of another class is null.
    template <std::derived_from<PortBase> Port = PortBase>
    [[nodiscard]] std::shared_ptr<Port> GetPort(std::string_view key) const
    {
        std::shared_ptr<PortBase> port;
        if (!TryGetPort(key, port))
            throw Engine::KeyNotFoundException("The node has no port '" + std::string(key) + "'.");
        return std::dynamic_pointer_cast<Port>(port);
    }

    bool TryGetPort(std::string_view key, std::shared_ptr<PortBase>& port) const;

protected:
    /// The place to add ports.
    virtual void OnConstruct() {}
    virtual void OnDispose() {}

private:
    template <typename Port>
    std::shared_ptr<Port> NewPort(const std::string& key)
    {
        auto port = std::make_shared<Port>();
        AddPort(key, port);
        return port;
    }

    void AddPort(const std::string& key, const std::shared_ptr<PortBase>& port);

    Engine::StringMap<std::shared_ptr<PortBase>> m_Ports;
    Graph::Graphs* m_Graphs = nullptr;
    std::weak_ptr<FlowBase> m_Flow;
};

} // namespace TqGame::Graph
