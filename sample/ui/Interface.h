#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

namespace Engine
{
class Camera;
}

namespace Sample::Interface
{

/// Gives the UI manager its templates and hooks. Before the game managers start.
void Configure(Engine::Handle<Engine::Camera> uiCamera);

/// Goes to the home page under the loading mask. After they have started.
Engine::Task<> Open();

/// Plays through the pages from the home page and back with injected input, and fails at the first wrong step. It
/// calls `look` with a name whenever the screen is worth a picture, and renames the commander `k_WalkName`.
Engine::Task<> Walk(Engine::Action<const std::string&> look);

inline constexpr std::string_view k_WalkName = "赵子龙";

} // namespace Sample::Interface
