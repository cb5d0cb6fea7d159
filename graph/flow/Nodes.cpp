#include "graph/flow/Nodes.h"

#include "engine/tasks/Wait.h"

namespace TqGame::Graph
{

using Engine::Task;

void Start::Run()
{
    Engine::Deref(m_Output, "start node's output").Execute().Forget();
}

void Action::Update()
{
    if (!HasEnded())
        m_Status = Wrapped().Update();
}

void Action::OnConstruct()
{
    if (auto* container = dynamic_cast<IFlowPortContainer*>(m_Action.get()))
    {
        AddEnter();
        if (container->EnableExit())
            m_Exit = ControlOutput("Exit");
        container->InputPorts(*this);
        container->OutputPorts(*this);
    }
    Wrapped().Construct(Graphs(), Flow()->Actor(), Flow()->Blackboard());
}

Task<> Action::EnterHandle(FlowBase& flow)
{
    m_Status = Status::Running;
    Wrapped().Run();
    flow.StartUpdate(*this);

    const Task<> ended = Engine::WaitUntil({this, &Action::HasEnded});
    co_await ended;
    co_await Leave();
}

/// Not a coroutine, so that it can hold the flow while the action's callback runs without holding it while it waits.
Task<> Action::Leave()
{
    const std::shared_ptr<FlowBase> flow = Flow();
    const bool succeeded = m_Status == Status::Success;
    flow->StopUpdate(*this);
    Wrapped().Complete(succeeded);
    return m_Exit && succeeded ? m_Exit->Execute() : Task<>();
}

void If::OnConstruct()
{
    AddEnter();
    m_Condition = ValueInput<bool>("Condition");
    m_TrueExit = ControlOutput("TrueExit");
    m_FalseExit = ControlOutput("FalseExit");
}

void For::OnConstruct()
{
    AddEnter();
    m_Exit = ControlOutput("Exit");
    m_Body = ControlOutput("Body");
    m_FirstIndex = ValueInput<std::int32_t>("FirstIndex");
    m_LastIndex = ValueInput<std::int32_t>("LastIndex");
    m_Step = ValueInput<std::int32_t>("Step");
    m_Index = ValueOutput<std::int32_t>("Index");
}

Task<> For::EnterHandle(FlowBase& flow)
{
    const std::int32_t first = m_FirstIndex->Value();
    const std::int32_t last = m_LastIndex->Value();
    const std::int32_t step = m_Step->Value();
    if (step <= 0)
        co_return;

    for (std::int64_t index = first; index < last; index += step)
    {
        m_Index->SetValue(static_cast<std::int32_t>(index));
        co_await m_Body->Execute();
        if (std::exchange(flow.BreakLoop, false))
            break;
    }
    co_await m_Exit->Execute();
}

ControlOutputPtr Switch::AddCase()
{
    return m_Cases.emplace_back(ControlOutput("Case" + std::to_string(m_Cases.size())));
}

void Switch::OnConstruct()
{
    AddEnter();
    m_Value = ValueInput<std::int32_t>("Value");
}

Task<> Switch::EnterHandle(FlowBase&)
{
    const std::int32_t value = m_Value->Value();
    return value >= 0 && value < std::ssize(m_Cases) ? m_Cases[value]->Execute() : Task<>();
}

Task<> Break::EnterHandle(FlowBase& flow)
{
    flow.BreakLoop = true;
    return {};
}

} // namespace TqGame::Graph
