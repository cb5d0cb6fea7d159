#pragma once

#include "engine/animation/Curves.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{
class Animator;
class Canvas;
class Image;
class Label;
class Material;
class Mesh;
class MeshFilter;
class Renderer;
class Sprite;
class SpriteRenderer;
} // namespace Engine

/// Operations that need no null check: on an absent engine object they do nothing and give a neutral result. Those on
/// vectors and numbers are for any thread, the rest for the main one.
namespace TqGame::Extensions
{

using Engine::Component;
using Engine::Handle;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

[[nodiscard]] Handle<Transform> GetParent(Handle<Component> component);
[[nodiscard]] Handle<Transform> GetParent(Handle<SceneObject> object);

/// Keeps the world pose. An absent target makes the component's object a root.
void SetParent(Handle<Component> component, Handle<SceneObject> target);

/// These two do nothing for an absent target. `resetTrans` puts the object at its origin, unturned.
void SetParent(Handle<SceneObject> object, Handle<Component> target, bool resetTrans = false);
void SetParent(Handle<SceneObject> object, Handle<SceneObject> target, bool resetTrans = false);

namespace Detail
{

/// The transform of a scene object or of a component; null for an absent one.
struct TransformOf
{
    template <typename T>
    TransformOf(Handle<T> owner) : Pointer(owner ? &owner->GetTransform() : nullptr)
    {
    }

    Transform* Pointer;
};

} // namespace Detail

/// Each takes a handle to a scene object or to a component.
void SetPosition(Detail::TransformOf target, Vector3 position);
void SetLocalPosition(Detail::TransformOf target, Vector3 position);
void SetRotation(Detail::TransformOf target, Quaternion rotation);
void SetLocalRotation(Detail::TransformOf target, Quaternion rotation);
void SetLocalScale(Detail::TransformOf target, Vector3 scale);

/// Of its world rotation, in degrees.
[[nodiscard]] Vector3 GetEulerAngle(Handle<Component> component);

/// For colliders and behaviours alike.
void SetEnable(Handle<Component> component, bool enable);
void SetSortingOrder(Handle<Engine::Canvas> canvas, std::int32_t order);
void SetSharedMaterial(Handle<Engine::Renderer> renderer, std::shared_ptr<Engine::Material> material);
void SetSharedMesh(Handle<Engine::MeshFilter> filter, std::shared_ptr<Engine::Mesh> mesh);

/// Setting what is shown already rebuilds nothing.
void SetSprite(Handle<Engine::Image> image, std::shared_ptr<Engine::Sprite> sprite);
void SetSprite(Handle<Engine::SpriteRenderer> renderer, std::shared_ptr<Engine::Sprite> sprite);
void SetText(Handle<Engine::Label> label, std::string_view text);

/// In seconds.
[[nodiscard]] float GetCurrentClipLength(Handle<Engine::Animator> animator);

/// Moves key `index`, or adds a key when there are not so many.
void AddOrMoveKey(Engine::AnimationCurve& curve, std::int32_t index, float time, float value);

[[nodiscard]] constexpr float Square(float v)
{
    return v * v;
}

[[nodiscard]] constexpr Vector2 XZ(Vector3 p)
{
    return {p.x, p.z};
}

[[nodiscard]] constexpr Vector2 XY(Vector3 p)
{
    return {p.x, p.y};
}

[[nodiscard]] constexpr Vector2 ZY(Vector3 p)
{
    return {p.z, p.y};
}

// The host layer and the simulation share one vector type.
inline constexpr auto XZ_float2 = XZ;
inline constexpr auto XY_float2 = XY;
inline constexpr auto ZY_float2 = ZY;

[[nodiscard]] inline Vector3 DivByVector3(Vector3 a, Vector3 b)
{
    return a / b;
}

[[nodiscard]] inline Vector3 MulByVector3(Vector3 a, Vector3 b)
{
    return a * b;
}

/// Whether all three components are finite.
[[nodiscard]] bool IsVaild(Vector3 p);

/// In degrees, each from 0 to 360.
[[nodiscard]] Vector3 LookAtEulerAngle(Vector3 pos, Vector3 target);

/// What does not fit in 32 bits is logged, and gives the nearest limit.
[[nodiscard]] std::int32_t ToInt(std::int64_t value);
[[nodiscard]] std::int32_t Add(std::int32_t a, std::int64_t b);

/// True for no text, for white space alone, and for "NULL".
[[nodiscard]] bool IsNullOrEmpty2(std::optional<std::string_view> text);

} // namespace TqGame::Extensions
