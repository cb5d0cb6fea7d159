#include "app/managers/flow/ActionBase.h"
#include "app/managers/flow/Composites.h"

namespace TqGame::AOT::Flow
{

using Engine::NotSupportedException;

IActionBase& LeafAction::Construct(const std::shared_ptr<IActorBase>& actor, const std::shared_ptr<IBlackboard>&)
{
    m_Released = false;
    m_HasActor = Adopt(actor);
    if (m_HasActor)
        OnCreate();
    return *this;
}

void LeafAction::Run()
{
    m_Status = m_HasActor ? ActionStatus::Enter : ActionStatus::Exit;
    m_Exited = false;
}

bool LeafAction::Update(float deltaTime)
{
    // A hook may release the action, which makes it Idle; nothing below may undo that.
    if (m_Status == ActionStatus::Enter)
    {
        OnEnter();
        if (m_Status == ActionStatus::Enter)
            m_Status = ActionStatus::Running;
    }
    if (m_Status == ActionStatus::Running && OnUpdate(deltaTime) && m_Status == ActionStatus::Running)
        m_Status = ActionStatus::Exit;
    if (m_Status != ActionStatus::Exit)
        return false;

    if (!std::exchange(m_Exited, true))
        OnExit();
    return true;
}

void LeafAction::Release()
{
    if (std::exchange(m_Status, ActionStatus::Idle) == ActionStatus::Running)
        OnExit();
    if (!std::exchange(m_Released, true) && m_HasActor)
        OnRelease();
}

IActionBase& LeafAction::SetCallback(Engine::Action<>)
{
    throw NotSupportedException("A leaf action takes no callback: put it in a composite.");
}

std::shared_ptr<IBlackboard> LeafAction::GetBlackBoard() const
{
    throw NotSupportedException("A leaf action keeps no blackboard.");
}

IActionBase& CompositeAction::Construct(const std::shared_ptr<IActorBase>& actor,
                                        const std::shared_ptr<IBlackboard>& blackBoard)
{
    m_Actor = actor;
    m_Blackboard = blackBoard;
    m_Released = false;
    CreateChildren();
    OnCreate();
    ConstructChildren();
    return *this;
}

IActionBase& CompositeAction::SetCallback(Engine::Action<> callback)
{
    m_Callback = std::move(callback);
    return *this;
}

void CompositeAction::Release()
{
    if (std::exchange(m_Released, true))
        return;
    ReleaseChildren();
    OnRelease();
    m_Callback = nullptr;
}

std::shared_ptr<IBlackboard> CompositeAction::GetBlackBoard() const
{
    throw NotSupportedException("A composite does not hand out its blackboard this way.");
}

bool CompositeAction::Finish() const
{
    if (m_Callback)
        m_Callback();
    return true;
}

void SequenceBase::Run()
{
    m_Steps.SetAllFinished(false);
    RunNextStep();
}

bool SequenceBase::Update(float deltaTime)
{
    OnUpdate();
    const std::shared_ptr<Step> step = m_Current;
    if (IsReleased() || !Engine::Deref(step, "current step").Update(deltaTime))
        return false;
    if (m_Steps.AllFinished())
        return Finish();
    RunNextStep();
    return false;
}

void SequenceBase::Interrupt()
{
    m_Steps.ForEach([](Step& step) { step.Interrupt(); });
}

void SequenceBase::CreateChildren()
{
    for (std::shared_ptr<IActionBase>& action : CreateActions())
        m_Steps.Add(std::make_shared<Step>(std::move(action)));
}

void SequenceBase::ConstructChildren()
{
    m_Steps.ForEach([this](Step& step) { step.Construct(*this); });
}

void State::Construct(const CompositeAction& group)
{
    GetAction().Construct(group.Actor(), group.Blackboard());
    ConstructTransitions();
}

const std::string& State::Update(float deltaTime)
{
    return Advance([&] { return GetAction().Update(deltaTime); });
}

void State::Release()
{
    MarkDiscarded();
    GetAction().Release();
}

bool StateMachineBase::Update(float deltaTime)
{
    m_States.Update(deltaTime);
    return false;
}

void StateMachineBase::Interrupt()
{
    m_States.States().ForEach([](State& state) { state.Interrupt(); });
}

void StateMachineBase::CreateChildren()
{
    for (const std::shared_ptr<State>& state : CreateAllState())
        AddState(Engine::Deref(state, "state").StateName(), state);
}

void StateMachineBase::ConstructChildren()
{
    m_States.States().ForEach([this](State& state) { state.Construct(*this); });
}

void TimelineBase::Run()
{
    m_Time = 0;
    m_Tracks.SetAllFinished(false);
    m_Tracks.ForEach([](Track& track) { track.Run(); });
}

bool TimelineBase::Update(float deltaTime)
{
    OnUpdate();
    m_Time += deltaTime;
    m_Tracks.FinishIf([&](Track& track) { return track.Update(m_Time, deltaTime); });
    return m_Tracks.AllFinished() && Finish();
}

void TimelineBase::Interrupt()
{
    m_Tracks.ForEachUnfinished([](Track& track) { track.Interrupt(); });
}

void TimelineBase::SetBlackBoard(const std::shared_ptr<IBlackboard>&)
{
    throw NotSupportedException("A timeline takes its blackboard when it is constructed.");
}

void TimelineBase::CreateChildren()
{
    for (std::shared_ptr<Track>& track : CreateAllTrack())
        m_Tracks.Add(std::move(track));
}

void TimelineBase::ConstructChildren()
{
    m_Tracks.ForEach([this](Track& track) { track.Construct(*this); });
}

} // namespace TqGame::AOT::Flow
