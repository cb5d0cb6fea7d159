/*
 * Combines actions in three ways: one after another, one state at a time, and side by side against
 * a frame count. Construct, inherited from ConstructedAction, calls Build, which collects the
 * children, calls OnCreate and only then hands each child its parent's graphs, actor and
 * blackboard. Run and Update then drive the children. Dispose leads to TearDown, which disposes
 * the children before the release hook and drops the callback last.
 */
#include "graph/composite/SequenceBase.h"
#include "graph/composite/StateMachineBase.h"
#include "graph/composite/TimelineBase.h"

namespace TqGame::Graph
{

void Step::Construct(Graphs& graph, const SequenceBase& group)
{
    Action().Construct(graph, group.Actor(), group.Blackboard());
}

void SequenceBase::Run()
{
    m_Steps.SetAllFinished(false);
    RunNextStep();
}

Status SequenceBase::Update()
{
    // The local copy keeps this step alive and is the one reported to OnUpdate, even if its own
    // update restarts the sequence and replaces m_Current.
    const std::shared_ptr<Step> step = m_Current;
    const Status status = Engine::Deref(step, "current step").Update();
    if (!IsDisposed())
        OnUpdate(status, step->Action());

    if (status == Status::Interrupt)
        m_Steps.SetAllFinished(true);
    // None moves the sequence on just as Success does, so a leaf whose actor is of the wrong type
    // is passed over instead of blocking the steps after it.
    if (status != Status::Success && status != Status::None)
        return status;
    if (m_Steps.AllFinished())
        return Status::Success;
    RunNextStep();
    return Status::Running;
}

void SequenceBase::Accept(const Visitor& visitor)
{
    m_Steps.ForEach([&](Step& step) { step.ProcessEvent(visitor); });
}

void SequenceBase::Build()
{
    for (std::shared_ptr<IActionBase>& action : CreateActions())
        m_Steps.Add(std::make_shared<Step>(std::move(action)));
    OnCreate();
    m_Steps.ForEach([this](Step& step) { step.Construct(Graphs(), *this); });
}

void SequenceBase::TearDown()
{
    m_Steps.Discard(&Step::Dispose);
    OnRelease();
    DropCallback();
}

void SequenceBase::RunNextStep()
{
    std::shared_ptr(m_Current = m_Steps.TakeNext())->Run();
}

void State::Construct(Graphs& graph, const StateMachineBase& group)
{
    GetAction().Construct(graph, group.Actor(), group.Blackboard());
    ConstructTransitions();
}

const std::string& State::Update()
{
    // Anything but Running counts as ended, None and Failure included, so Advance learns that the
    // action ended but not how.
    return Advance([this] { return GetAction().Update() != Status::Running; });
}

void State::Dispose()
{
    MarkDiscarded();
    GetAction().Dispose();
}

Status StateMachineBase::Update()
{
    m_States.Update();
    return Status::Running;
}

void StateMachineBase::Accept(const Visitor& visitor)
{
    m_States.States().ForEach([&](State& state) { state.ProcessEvent(visitor); });
}

void StateMachineBase::Build()
{
    // The constructor has already added the first state, so the loop below constructs it together
    // with these.
    for (const std::shared_ptr<State>& state : CreateAllState())
        AddState(Engine::Deref(state, "state").StateName(), state);
    OnCreate();
    m_States.States().ForEach([this](State& state) { state.Construct(Graphs(), *this); });
}

void StateMachineBase::TearDown()
{
    m_States.Discard(&State::Dispose);
    OnRelease();
    DropCallback();
}

void Track::Construct(Graphs& graph, const TimelineBase& group)
{
    Action().Construct(graph, group.Actor(), group.Blackboard());
}

void TimelineBase::Run()
{
    m_Current = 0;
    m_Tracks.SetAllFinished(false);
    // Every track is run at once, whatever its frame. For a leaf this only arms it: OnEnter waits
    // for the first update.
    m_Tracks.ForEach([](Track& track) { track.Run(); });
}

Status TimelineBase::Update()
{
    OnUpdate();
    // The frame is raised after this pass, so a track at frame 2 gets its first update in the
    // third call after Run.
    m_Tracks.FinishIf([this](Track& track) { return track.Update(m_Current); });
    ++m_Current;
    return m_Tracks.AllFinished() ? Status::Success : Status::Running;
}

void TimelineBase::Accept(const Visitor& visitor)
{
    m_Tracks.ForEachUnfinished([&](Track& track) { track.ProcessEvent(visitor); });
}

void TimelineBase::Build()
{
    for (std::shared_ptr<Track>& track : CreateAllTrack())
        m_Tracks.Add(std::move(track));
    OnCreate();
    m_Tracks.ForEach([this](Track& track) { track.Construct(Graphs(), *this); });
}

void TimelineBase::TearDown()
{
    m_Tracks.Discard(&Track::Dispose);
    OnDispose();
    DropCallback();
}

} // namespace TqGame::Graph
