/*
 * Runs a graph of nodes as chains of tasks. Running the nodes sets off outputs; each output's
 * Execute goes through Follow, which counts the connection while the handler of the connected
 * input runs. Update advances the nodes that asked for it and reports Success once that count is
 * zero.
 */
#include "graph/flow/FlowBase.h"

namespace TqGame::Graph
{

using Engine::Task;

Task<> ControlOutput::Execute()
{
    if (const std::shared_ptr<FlowBase> flow = Flow(); flow && !flow->IsDisposed())
        return flow->Follow(Connection(m_Input.lock(), this));

    // A cancelled task, not a completed one, keeps a handler that awaits this output from carrying
    // on in a flow that is gone or disposed.
    const Engine::TaskSource<> ended;
    ended.Cancel();
    return ended.GetTask();
}

Task<> Connection::Execute() const
{
    const std::shared_ptr<FlowBase> flow = m_Input ? m_Input->Flow() : nullptr;
    return flow && m_Input->m_Action ? m_Input->m_Action(*flow) : Task<>();
}

void NodeBase::Construct(Graph::Graphs& graphs, FlowBase& flow)
{
    m_Graphs = &graphs;
    // The flow must already be owned by a shared_ptr, or shared_from_this throws.
    m_Flow = std::static_pointer_cast<FlowBase>(flow.shared_from_this());
    OnConstruct();
}

ControlInputPtr NodeBase::ControlInput(const std::string& key, Graph::ControlInput::Handler handler)
{
    ControlInputPtr port = NewPort<Graph::ControlInput>(key);
    port->Assign(std::move(handler));
    return port;
}

bool NodeBase::TryGetPort(std::string_view key, std::shared_ptr<PortBase>& port) const
{
    const auto found = m_Ports.find(key);
    port = found == m_Ports.end() ? nullptr : found->second;
    return port != nullptr;
}

void NodeBase::AddPort(const std::string& key, const std::shared_ptr<PortBase>& port)
{
    // The first port under a key wins. A later one gets no key, flow or node, so Connect ignores
    // it.
    if (!m_Ports.try_emplace(key, port).second)
        return;
    port->m_Key = key;
    port->m_Flow = m_Flow;
    port->m_HasNode = true;
}

template <typename Visit>
void FlowBase::ForEachNode(Visit visit)
{
    // Both conditions are read again in each round, since a node may dispose the flow while it is
    // visited.
    for (std::size_t i = 0; i < m_Nodes.size() && !IsDisposed(); ++i)
        visit(*m_Nodes[i]);
}

void FlowBase::Run()
{
    ForEachNode([](NodeBase& node) { node.Run(); });
}

Status FlowBase::Update()
{
    m_UpdateNodes.Update([](NodeBase* node) { node->Update(); });
    return m_Connections == 0 ? Status::Success : Status::Running;
}

void FlowBase::Accept(const Visitor& visitor)
{
    ForEachNode([&](NodeBase& node) { node.ProcessEvent(visitor); });
}

void FlowBase::Connect(const ControlInputPtr& input, const ControlOutputPtr& output)
{
    if (CanConnect(input.get(), output.get()))
        output->m_Input = input;
}

bool FlowBase::CanConnect(const PortBase* input, const PortBase* output)
{
    return input && output && input->Enable() && output->Enable();
}

void FlowBase::Build()
{
    CancelTasks();
    m_UpdateNodes.Clear();
    m_Connections = 0;
    m_Nodes.clear();
    for (std::shared_ptr<NodeBase>& node : CreateNodes())
    {
        if (!node)
            Engine::ThrowNullReference("node");
        m_Nodes.push_back(std::move(node));
    }
}

void FlowBase::TearDown()
{
    CancelTasks();
    m_UpdateNodes.Clear();
    // Iterates over a copy, so the nodes stay alive and the loop valid even if a dispose hook
    // constructs the flow again and clears m_Nodes.
    for (const std::shared_ptr<NodeBase>& node : std::vector(m_Nodes))
        node->Dispose();
    DropCallback();
}

Task<> FlowBase::Follow(Connection connection)
{
    ++m_Connections;
    co_await connection.Execute();
    // Skipped when the handler throws or is cancelled, so the count stays up. If one handler
    // awaits a second that waits, the count is 2 until both complete.
    --m_Connections;
}

} // namespace TqGame::Graph
