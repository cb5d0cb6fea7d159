/*
 * Finds, creates and changes scene objects, and places UI elements over world points. Creation by
 * path recurses towards the root and builds on the way back, while the name and root lookups climb
 * the parent chain. The UI placement goes from world space to screen pixels through one camera,
 * then back to world space through the other.
 */
#include "foundation/utils/SceneUtils.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

namespace TqGame::Utils
{

using namespace Engine;

Handle<SceneObject> CreateSceneObjectAtPath(std::string_view path)
{
    if (path.empty())
        return nullptr;
    // Reusing what exists ends the recursion early: for "a/b/c" with only "a" present, "b" is made
    // under it, then "c" under "b".
    if (const Handle<SceneObject> existing = SceneObject::Find(path))
        return existing;

    // The ancestors come first, or the search for them could find the new leaf when it has the same name.
    const std::size_t slash = path.rfind('/');
    const Handle<SceneObject> parent =
        slash == std::string_view::npos ? nullptr : CreateSceneObjectAtPath(path.substr(0, slash));
    // Without a slash, npos + 1 wraps to 0, so the whole path becomes the name.
    return SceneObject::Create(std::string(path.substr(slash + 1)), parent ? &parent->GetTransform() : nullptr);
}

void NormalizeSceneObject(Handle<SceneObject> target)
{
    Transform& transform = target->GetTransform();
    transform.SetLocalPosition(Vector3(0));
    transform.SetLocalRotation(k_IdentityRotation);
    transform.SetLocalScale(Vector3(1));
}

Handle<Transform> CreateTransformAtParent(std::string name, Handle<Transform> parent)
{
    return SceneObject::Create(std::move(name), parent)->GetTransform();
}

Handle<Transform> CreateChild(Handle<Transform> parent, std::string name)
{
    return CreateTransformAtParent(std::move(name), parent);
}

void SetActiveSafe(Handle<SceneObject> target, bool active)
{
    if (target)
        target->SetActive(active);
}

void SetActiveSafe(Handle<Component> target, bool active)
{
    // This switches the whole scene object, and so affects its other components as well.
    if (target)
        target->Owner().SetActive(active);
}

void SetActive2(Handle<SceneObject> target, bool active)
{
    SetActiveSafe(target, active);
}

void SetActive2(Handle<Component> target, bool active)
{
    SetActiveSafe(target, active);
}

void Destory(Handle<Object> obj)
{
    if (obj)
        obj->Destroy();
}

std::optional<std::string> GetHierarchyName(Handle<Transform> transform)
{
    if (!transform)
        return std::nullopt;
    const std::optional<std::string> above = GetHierarchyName(transform->Parent());
    // No value marks the step above the root, so the root's name gets no leading slash.
    return above ? *above + '/' + transform->Name() : transform->Name();
}

Handle<Transform> GetRootTransform(Handle<Transform> transform)
{
    if (!transform)
        return nullptr;
    return transform->Parent() ? GetRootTransform(transform->Parent()) : transform;
}

bool HasLayer(Handle<SceneObject> target, std::int32_t layerMask)
{
    return (GetLayerMask(target) & layerMask) != 0;
}

std::int32_t GetLayerMask(Handle<SceneObject> target)
{
    // The mask keeps the shift within 0 to 31. Layer 5 gives 32, and an absent object gives 0,
    // which matches no layer mask.
    return target ? 1 << (target->Layer() & 31) : 0;
}

void SetTransfromData(Handle<Transform> transform, const TransformData& data)
{
    if (!transform)
        return;
    // Position and rotation are in world space but the scale is local, just as TransformData
    // captures them.
    transform->SetPosition(data.Position);
    transform->SetRotation(data.Rotation);
    transform->SetLocalScale(data.Scale);
}

Vector3 GetUIPositionByWorldPos(Handle<Camera> worldCamera, Handle<Camera> uiCamera, Handle<Component> uiRoot,
                                Vector3 worldPos, bool limitInScreen)
{
    const Vector3 projected = worldCamera->WorldToScreenPoint(worldPos);
    // A negative depth means the point is behind the camera, and its pixel is negated: (300, 200)
    // becomes (-300, -200), which the limit then moves to (0, 0).
    Vector2 pixel = projected.z < 0 ? -Vector2(projected) : Vector2(projected);
    if (limitInScreen)
        pixel = glm::clamp(pixel, Vector2(0), Vector2(Screen::Size()));

    const Vector3 position = uiCamera->ScreenToWorldPoint({pixel, projected.z});
    // The root supplies only z; x and y stay as the UI camera gave them.
    return {Vector2(position), uiRoot ? uiRoot->GetTransform().Position().z : position.z};
}

void SetUIPositionByWorldPos(Handle<Component> rectTransform, Handle<Camera> worldCamera, Handle<Camera> uiCamera,
                             Handle<Component> uiRoot, Vector3 worldPos, bool limitInScreen)
{
    if (rectTransform)
        rectTransform->GetTransform().SetPosition(
            GetUIPositionByWorldPos(worldCamera, uiCamera, uiRoot, worldPos, limitInScreen));
}

} // namespace TqGame::Utils
