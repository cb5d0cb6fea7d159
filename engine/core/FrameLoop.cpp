/*
 * Keeps one static signal for each phase and one for shutdown, and raises them through a guard so
 * that a throwing hook cannot stop the others.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Log.h"

namespace Engine::FrameLoop
{
namespace
{

// Sized by Destroy, so that must stay the last phase.
std::array<Signal<>, static_cast<std::size_t>(Phase::Destroy) + 1> s_Phases;
Signal<> s_Shutdown;

void RaiseGuarded(const Signal<>& signal)
{
    signal.ForEach([](const Action<>& hook) { Log::Guard(hook); });
}

} // namespace

Signal<>& On(Phase phase)
{
    return s_Phases.at(static_cast<std::size_t>(phase));
}

Signal<>& OnShutdown()
{
    return s_Shutdown;
}

void Run(Phase phase)
{
    RaiseGuarded(On(phase));
}

void Shutdown()
{
    RaiseGuarded(s_Shutdown);
    s_Shutdown.Clear();
    for (Signal<>& phase : s_Phases)
        phase.Clear();
}

} // namespace Engine::FrameLoop
