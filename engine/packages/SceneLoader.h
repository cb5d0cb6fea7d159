#pragma once

#include "engine/core/Delegate.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"

/// The scenes that ship with the application: the packaged files "scenes/<name>.scene.json", whose assets are packaged
/// files too. `progress` hears 0 and then 1.
namespace Engine::SceneLoader
{

Handle<Scene> Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

/// In the next frame, so never from inside a callback of the objects that it replaces.
Task<Handle<Scene>> LoadAsync(std::string name, LoadSceneMode mode, Action<float> progress = nullptr);

/// For a scene from anywhere. Ends at once when it is gone already.
Task<> UnloadAsync(Handle<Scene> scene, Action<float> progress = nullptr);

} // namespace Engine::SceneLoader
