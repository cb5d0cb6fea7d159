/*
 * Measures the graph runtime in two ways: updating many agents that each carry an unfinished
 * action, and running one flow loop of 100,000 rounds. The loop also records the stack depth of
 * its body, which tells iteration from recursion.
 */
#include "benchmarks/support/Allocations.h"
#include "graph/composite/SequenceBase.h"
#include "graph/core/Graphs.h"
#include "graph/flow/Nodes.h"

namespace
{

using namespace TqGame::Graph;

struct Unit : IActorBase
{
    void Enable(std::int64_t) override {}
    void Disable(std::int64_t) override {}
};

struct March : ActionBase<Unit>
{
    // Never finishes, so the sequence stays on this action and the load is the same in every
    // update.
    Status OnUpdate() override { return Status::Running; }
    std::int32_t StepID() const override { return 0; }
};

struct Patrol : SequenceBase
{
    std::vector<std::shared_ptr<IActionBase>> CreateActions() override { return {std::make_shared<March>()}; }
};

void UpdateAgents(benchmark::State& state)
{
    Graphs graphs;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        graphs.DoAction(graphs.CreateAgent(std::make_shared<Unit>()), std::make_shared<Patrol>());
    Benchmarks::MeasureWarm(state, [&] { graphs.Update(); });
}
BENCHMARK(UpdateAgents)->Name("Graph/UpdateAgents")->Arg(256)->Arg(2048);

/// Notes how deep the stack is in each round of a long loop.
struct LongLoop : FlowBase
{
    std::vector<std::shared_ptr<NodeBase>> CreateNodes() override
    {
        const auto start = std::make_shared<Start>();
        const auto loop = std::make_shared<For>();
        const auto body = std::make_shared<SetValue<int>>([this](int) {
            // The address of the lambda's own stack frame. If each round were called from within
            // the last one, it would move further with every round.
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            Lowest = std::min(Lowest, here);
            Highest = std::max(Highest, here);
        });
        std::vector<std::shared_ptr<NodeBase>> nodes = {start, loop, body};
        // The nodes are constructed before their ports are given values and connected.
        for (const auto& node : nodes)
            node->Construct(Graphs(), *this);
        loop->LastIndex()->SetDefaultValue(100'000);
        loop->Step()->SetDefaultValue(1);
        Connect(loop->Enter(), start->Output());
        Connect(body->Enter(), loop->Body());
        return nodes;
    }

    // The two start at opposite ends, so the first round sets both to its own address.
    std::uintptr_t Lowest = UINTPTR_MAX;
    std::uintptr_t Highest = 0;
};

void ForRounds(benchmark::State& state)
{
    Graphs graphs;
    const auto flow = std::make_shared<LongLoop>();
    flow->Construct(graphs, nullptr, nullptr);
    for (auto _ : state)
        flow->Run();
    // Zero when all rounds ran at the same depth. The extremes are kept over all iterations, not
    // just the last.
    state.counters["stack_growth_bytes"] = static_cast<double>(flow->Highest - flow->Lowest);
}
BENCHMARK(ForRounds)->Name("Graph/ForRounds/100000")->Unit(benchmark::kMillisecond);

} // namespace
