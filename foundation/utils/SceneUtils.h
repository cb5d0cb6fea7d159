#pragma once

#include "engine/scene/SceneObject.h"
#include "foundation/utils/TransformData.h"

namespace Engine
{
class Camera;
}

// Helpers for scene objects, on the main thread. An absent object means no effect and a neutral result.
namespace TqGame::Utils
{

/// The object at "a/b/c", made together with whichever ancestors are missing. Null for an empty path.
Engine::Handle<Engine::SceneObject> CreateSceneObjectAtPath(std::string_view path);

/// Resets the local position, rotation and scale. This one needs its object.
void NormalizeSceneObject(Engine::Handle<Engine::SceneObject> target);

Engine::Handle<Engine::Transform> CreateTransformAtParent(std::string name, Engine::Handle<Engine::Transform> parent);
Engine::Handle<Engine::Transform> CreateChild(Engine::Handle<Engine::Transform> parent, std::string name);

void SetActiveSafe(Engine::Handle<Engine::SceneObject> target, bool active);
void SetActiveSafe(Engine::Handle<Engine::Component> target, bool active);
void SetActive2(Engine::Handle<Engine::SceneObject> target, bool active);
void SetActive2(Engine::Handle<Engine::Component> target, bool active);

/// At the end of the frame. A transform takes its scene object with it.
void Destory(Engine::Handle<Engine::Object> obj);

/// The names from the root down, joined with "/".
[[nodiscard]] std::optional<std::string> GetHierarchyName(Engine::Handle<Engine::Transform> transform);
[[nodiscard]] Engine::Handle<Engine::Transform> GetRootTransform(Engine::Handle<Engine::Transform> transform);

template <std::derived_from<Engine::Component> T>
Engine::Handle<T> GetOrAddComponent(Engine::Handle<Engine::SceneObject> target)
{
    if (!target)
        return nullptr;
    const Engine::Handle<T> existing = target->GetComponent<T>();
    return existing ? existing : target->AddComponent<T>();
}

template <std::derived_from<Engine::Component> T>
Engine::Handle<T> GetOrAddComponent(Engine::Handle<Engine::Component> target)
{
    return target ? GetOrAddComponent<T>(target->Owner()) : nullptr;
}

[[nodiscard]] bool HasLayer(Engine::Handle<Engine::SceneObject> target, std::int32_t layerMask);
[[nodiscard]] std::int32_t GetLayerMask(Engine::Handle<Engine::SceneObject> target);

void SetTransfromData(Engine::Handle<Engine::Transform> transform, const TransformData& data);

/// Where an element must be for the UI camera to show it over `worldPos`, in the plane of `uiRoot` if there is one.
[[nodiscard]] Engine::Vector3 GetUIPositionByWorldPos(Engine::Handle<Engine::Camera> worldCamera,
                                                      Engine::Handle<Engine::Camera> uiCamera,
                                                      Engine::Handle<Engine::Component> uiRoot,
                                                      Engine::Vector3 worldPos, bool limitInScreen = false);

void SetUIPositionByWorldPos(Engine::Handle<Engine::Component> rectTransform,
                             Engine::Handle<Engine::Camera> worldCamera, Engine::Handle<Engine::Camera> uiCamera,
                             Engine::Handle<Engine::Component> uiRoot, Engine::Vector3 worldPos,
                             bool limitInScreen = false);

} // namespace TqGame::Utils
