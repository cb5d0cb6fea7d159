/*
 * Keeps the context of an action and takes a leaf through its cycle. Run only arms the leaf; the
 * next Update enters it and updates it in the same call, and the update that returns anything but
 * Running exits it. Later updates repeat the last status until Run is called again.
 */
#include "graph/core/ActionBase.h"

#include "graph/core/Graphs.h"

namespace TqGame::Graph
{

IActionBase& ConstructedAction::Construct(Graph::Graphs& graphs, const std::shared_ptr<IActorBase>& actor,
                                          const std::shared_ptr<IBlackboard>& blackboard)
{
    m_Graphs = &graphs;
    m_Actor = actor;
    m_Blackboard = blackboard;
    m_Disposed = false;
    Build();
    return *this;
}

IActionBase& ConstructedAction::SetCallback(Callback callback)
{
    m_Callback = std::move(callback);
    return *this;
}

void ConstructedAction::Complete(bool success)
{
    if (m_Callback)
        m_Callback(success);
}

void ConstructedAction::Dispose()
{
    // The flag is set before TearDown, so a hook that disposes the action again finds it set and
    // does nothing.
    if (!std::exchange(m_Disposed, true))
        TearDown();
}

void LeafAction::Run()
{
    m_ActionState = m_HasActor && !IsDisposed() ? ActionState::Enter : ActionState::Idle;
    if (!m_HasActor)
        m_Status = Status::None;
}

Status LeafAction::Update()
{
    try
    {
        Advance();
        return m_Status;
    }
    catch (...)
    {
        Exit();
        Graphs().LogException();
        return Status::Failure;
    }
}

void LeafAction::Build()
{
    m_HasActor = CheckActor();
    if (m_HasActor)
        OnCreate();
}

void LeafAction::TearDown()
{
    Exit();
    if (m_HasActor)
        OnDispose();
}

void LeafAction::Advance()
{
    if (m_ActionState == ActionState::Enter)
    {
        // Set before OnEnter: if that hook throws, Exit still calls OnExit, and if it disposes the
        // action, the state is Idle afterwards and OnUpdate is skipped.
        m_ActionState = ActionState::Running;
        OnEnter();
    }
    if (m_ActionState != ActionState::Running)
        return;
    m_Status = OnUpdate();
    if (m_Status != Status::Running)
        Exit();
}

/// Leaves Running before the hook, so that OnExit comes once whatever the hooks do.
void LeafAction::Exit()
{
    if (std::exchange(m_ActionState, ActionState::Idle) == ActionState::Running)
        OnExit();
}

} // namespace TqGame::Graph
