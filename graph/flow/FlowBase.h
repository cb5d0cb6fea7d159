#pragma once

#include "foundation/collections/UpdateSet.h"
#include "graph/core/ActionBase.h"
#include "graph/flow/NodeBase.h"

namespace TqGame::Graph
{

/// An action whose body is a graph of nodes. A chain of nodes runs at once until one waits, and resumes in a later
/// frame. The flow succeeds when no chain is active; a chain that throws is logged and stays active. Disposing the
/// flow cancels the chains that wait.
class FlowBase : public ConstructedAction, public Engine::TaskOwner
{
public:
    void Run() final;
    Status Update() final;
    void Accept(const Visitor& visitor) final;

    /// A port that is null or belongs to no node is ignored. An output leads to one input: the last connected.
    static void Connect(const ControlInputPtr& input, const ControlOutputPtr& output);

    template <typename T>
    static void Connect(const ValueInputPtr<T>& input, const ValueOutputPtr<T>& output)
    {
        if (CanConnect(input.get(), output.get()))
            input->m_Output = output;
    }

    void StartUpdate(NodeBase& node) { m_UpdateNodes.Add(&node); }
    void StopUpdate(NodeBase& node) { m_UpdateNodes.Remove(&node); }

    /// Set by a Break node, and cleared by the first loop that sees it.
    bool BreakLoop = false;

protected:
    /// Makes the nodes, constructs each with this flow, and connects them.
    virtual std::vector<std::shared_ptr<NodeBase>> CreateNodes() = 0;

private:
    friend ControlOutput;

    static bool CanConnect(const PortBase* input, const PortBase* output);

    void Build() final;
    void TearDown() final;
    Engine::Task<> Follow(Connection connection);

    template <typename Visit>
    void ForEachNode(Visit visit);

    /// Kept until the flow is constructed again or destroyed, since a node's handler may be what disposes it.
    std::vector<std::shared_ptr<NodeBase>> m_Nodes;
    Collections::UpdateSet<NodeBase*> m_UpdateNodes;
    std::int64_t m_Connections = 0; ///< Executions that have begun and not completed.
};

} // namespace TqGame::Graph
