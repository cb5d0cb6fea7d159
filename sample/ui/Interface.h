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
/// calls `look` with a name whenever the screen is worth a picture.
Engine::Task<> Walk(Engine::Action<const std::string&> look);

} // namespace Sample::Interface
