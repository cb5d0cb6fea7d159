/*
 * Measures what it costs to reach a tiny callback through different layers: a plain vector of
 * delegates as the reference, an update set, an event hub, and task commands run by a frame. Each
 * callback only raises a Counter, so the time is nearly all dispatch. The figures are for a whole
 * round, not for one call.
 */
#include "benchmarks/support/Allocations.h"
#include "engine/core/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/command/TaskCommandUtils.h"
#include "foundation/event/Events.h"

namespace
{

using namespace Engine;
using namespace TqGame;
using Benchmarks::MeasureWarm;

constexpr int k_Listeners = 2048;

struct Ping
{
};

struct Counter
{
    void Tick() { ++Count; }
    void Hear(Ping*) { ++Count; }
    int Count = 0;
};

struct Increment : TqTask::TaskCommand<Increment>
{
    // Target starts as null, so it must be set before the command runs; CommandFrame does so
    // between Get and Enqueue.
    void Execude() override { Target->Tick(); }
    Counter* Target = nullptr;
};

void VectorLoop(benchmark::State& state)
{
    // Sized up front and never resized, because the delegates hold the addresses of its elements.
    std::vector<Counter> counters(k_Listeners);
    std::vector<Action<>> delegates;
    for (Counter& counter : counters)
        delegates.emplace_back(&counter, &Counter::Tick);
    MeasureWarm(state, [&] {
        for (const Action<>& delegate : delegates)
            delegate();
    });
}
BENCHMARK(VectorLoop)->Name("Reference/VectorLoop/2048");

void UpdateSetWalk(benchmark::State& state)
{
    std::vector<Counter> counters(k_Listeners);
    Collections::UpdateSet<Action<>> set;
    for (Counter& counter : counters)
        set.Add({&counter, &Counter::Tick});
    MeasureWarm(state, [&] { set.Update([](const Action<>& delegate) { delegate(); }); });
}
BENCHMARK(UpdateSetWalk)->Name("Foundation/UpdateSetWalk/2048");

void HubDispatch(benchmark::State& state)
{
    std::vector<Counter> counters(8);
    Common::Event::Events hub;
    for (Counter& counter : counters)
        hub.AddListener<Ping>({&counter, &Counter::Hear});
    MeasureWarm(state, [&] { hub.Call(Ping()); });
}
BENCHMARK(HubDispatch)->Name("Foundation/HubDispatch/8");

void CommandFrame(benchmark::State& state)
{
    Runtime runtime;
    Application::Settings().TargetFrameRate = 30;
    // The runner is created while the runtime lives and before the first command is queued.
    TqTask::TaskCommandUtils::CreateCommandRunner();
    Counter counter;
    MeasureWarm(state, [&] {
        for (int i = 0; i < 512; ++i)
        {
            const auto command = Increment::Get();
            command->Target = &counter;
            TqTask::TaskCommandUtils::Enqueue(command);
        }
        // Queueing and the frame are timed together, so divide by 512 for the share of one
        // command.
        runtime.Step(1.0f / 60);
    });
}
BENCHMARK(CommandFrame)->Name("Foundation/CommandFrame/512");

} // namespace
