#pragma once

#include "engine/core/Delegate.h"

/// The way from any thread to the one that runs the frame loop.
namespace Engine::MainThread
{

[[nodiscard]] bool IsCurrent();

/// Runs `action` on the main thread early in a coming frame, in the order of posting. A failure is logged.
void Post(Action<> action);

/// For the runtime: makes the calling thread the main one. Until then it is the one that loaded the library.
void Claim();

/// For the runtime: runs what was posted before this call.
void RunPosted();

} // namespace Engine::MainThread
