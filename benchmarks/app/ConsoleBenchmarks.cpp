#include "app/debug/Debugger.h"
#include "benchmarks/support/Allocations.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempFolder.h"

namespace
{

using namespace Engine;
using TqGame::AOT::Debugger::Debugger;

constexpr float k_Delta = 1.0f / 60;

/// An off-screen runtime with a console in it, or without one, and the log letting every line through.
class ConsoleScene
{
public:
    explicit ConsoleScene(bool withConsole)
    {
        Log::SetEcho(false);
        Log::SetFilter(LogType::Log);
        if (withConsole)
            m_Console = SceneObject::Create("Console")->AddComponent<Debugger>();
        m_Runtime.Step(k_Delta);
    }

    ~ConsoleScene() { Log::SetEcho(true); }
    ConsoleScene(const ConsoleScene&) = delete;
    ConsoleScene& operator=(const ConsoleScene&) = delete;

    Debugger& Console() { return *m_Console; }
    void Step() { m_Runtime.Step(k_Delta); }

private:
    Testing::TempFolder m_Data;
    Runtime m_Runtime{{.Output = Display::Offscreen, .ScreenSize = {1280, 720}, .DataFolder = m_Data.Path()}};
    Handle<Debugger> m_Console;
};

/// The frame that the others are compared with: the same runtime without a console.
void FrameWithoutConsole(benchmark::State& state)
{
    ConsoleScene scene(false);
    Benchmarks::MeasureWarm(state, [&] { scene.Step(); });
}
BENCHMARK(FrameWithoutConsole)->Unit(benchmark::kMicrosecond);

void FrameWithCollapsedConsole(benchmark::State& state)
{
    ConsoleScene scene(true);
    Benchmarks::MeasureWarm(state, [&] { scene.Step(); });
}
BENCHMARK(FrameWithCollapsedConsole)->Unit(benchmark::kMicrosecond);

/// The log page open on `range(0)` lines, locked to the end as it opens.
void FrameWithLogPage(benchmark::State& state)
{
    ConsoleScene scene(true);
    for (std::int64_t line = 0; line < state.range(0); ++line)
        Log::Info("Supplies reached camp {0}: 粮草 {1}", line, line * 7);
    scene.Console().Open();
    Benchmarks::MeasureWarm(state, [&] { scene.Step(); });
}
BENCHMARK(FrameWithLogPage)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
