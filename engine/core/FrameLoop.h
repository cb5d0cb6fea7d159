#pragma once

#include "engine/core/Signal.h"

namespace Engine
{

/// The steps of one frame, in order.
enum class Phase
{
    Input,
    Completions, ///< What other threads posted, and whatever is polled for results.
    Tasks,
    Start,
    Update,
    Entities,
    LateUpdate,
    Layout,
    PreRender,
    Compute,
    Draw,
    Gui,
    EndOfFrame,
    Destroy
};

/// Where the parts of the host layer hook into the frame. Hooks last until the runtime ends.
namespace FrameLoop
{

/// Raised once a frame, after the runtime's own work for that phase.
[[nodiscard]] Signal<>& On(Phase phase);

/// Raised when the runtime ends: the scenes are gone, the graphics device is still there.
[[nodiscard]] Signal<>& OnShutdown();

/// For the runtime: calls a phase's hooks. One that throws is logged, and the rest still run.
void Run(Phase phase);

/// For the runtime: raises OnShutdown and forgets every hook.
void Shutdown();

} // namespace FrameLoop
} // namespace Engine
