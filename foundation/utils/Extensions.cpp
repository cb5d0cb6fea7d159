#include "foundation/utils/Extensions.h"

#include "engine/animation/Animation.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/SpriteRenderer.h"
#include "engine/core/Text.h"
#include "foundation/utils/Logger.h"

using namespace Engine;

namespace TqGame::Extensions
{

Handle<Transform> GetParent(Handle<Component> component)
{
    return component ? component->GetTransform().Parent() : nullptr;
}

Handle<Transform> GetParent(Handle<SceneObject> object)
{
    return object ? object->GetTransform().Parent() : nullptr;
}

void SetParent(Handle<Component> component, Handle<SceneObject> target)
{
    if (component)
        component->GetTransform().SetParent(target ? &target->GetTransform() : nullptr);
}

void SetParent(Handle<SceneObject> object, Handle<Component> target, bool resetTrans)
{
    if (target)
        SetParent(object, target->Owner(), resetTrans);
}

void SetParent(Handle<SceneObject> object, Handle<SceneObject> target, bool resetTrans)
{
    if (!object || !target)
        return;
    object->GetTransform().SetParent(target->GetTransform());
    if (resetTrans)
    {
        SetLocalPosition(object, Vector3(0));
        SetLocalRotation(object, k_IdentityRotation);
    }
}

void SetPosition(Detail::TransformOf target, Vector3 position)
{
    if (target.Pointer)
        target.Pointer->SetPosition(position);
}

void SetLocalPosition(Detail::TransformOf target, Vector3 position)
{
    if (target.Pointer)
        target.Pointer->SetLocalPosition(position);
}

void SetRotation(Detail::TransformOf target, Quaternion rotation)
{
    if (target.Pointer)
        target.Pointer->SetRotation(rotation);
}

void SetLocalRotation(Detail::TransformOf target, Quaternion rotation)
{
    if (target.Pointer)
        target.Pointer->SetLocalRotation(rotation);
}

void SetLocalScale(Detail::TransformOf target, Vector3 scale)
{
    if (target.Pointer)
        target.Pointer->SetLocalScale(scale);
}

Vector3 GetEulerAngle(Handle<Component> component)
{
    return component ? ToEuler(component->GetTransform().Rotation()) : Vector3(0);
}

void SetEnable(Handle<Component> component, bool enable)
{
    if (component)
        component->SetEnabled(enable);
}

void SetSortingOrder(Handle<Canvas> canvas, std::int32_t order)
{
    if (canvas)
        canvas->SortingOrder = order;
}

void SetSharedMaterial(Handle<Renderer> renderer, std::shared_ptr<Material> material)
{
    if (renderer)
        renderer->SetSharedMaterial(std::move(material));
}

void SetSharedMesh(Handle<MeshFilter> filter, std::shared_ptr<Mesh> mesh)
{
    if (filter)
        filter->SharedMesh = std::move(mesh);
}

void SetSprite(Handle<Image> image, std::shared_ptr<Sprite> sprite)
{
    if (image)
        image->SetSprite(std::move(sprite));
}

void SetSprite(Handle<SpriteRenderer> renderer, std::shared_ptr<Sprite> sprite)
{
    if (renderer)
        renderer->SharedSprite = std::move(sprite);
}

void SetText(Handle<Label> label, std::string_view text)
{
    if (label)
        label->SetText(text);
}

float GetCurrentClipLength(Handle<Animator> animator)
{
    return animator && animator->CurrentState ? animator->CurrentState->Length : 0;
}

void AddOrMoveKey(AnimationCurve& curve, std::int32_t index, float time, float value)
{
    if (index >= std::ssize(curve.Keys()))
        curve.AddKey({time, value});
    else
        curve.MoveKey(index, {time, value});
}

bool IsVaild(Vector3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

Vector3 LookAtEulerAngle(Vector3 pos, Vector3 target)
{
    return ToEuler(LookRotation(target - pos));
}

std::int32_t ToInt(std::int64_t value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    if (value > Limits::max())
        Logger::LogError(Format("传入值过大： {0}", value));
    else if (value < Limits::min())
        Logger::LogError(Format("传入值过小： {0}", value));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

std::int32_t Add(std::int32_t a, std::int64_t b)
{
    // A sum that overflows even 64 bits is as far out of range as `b` alone.
    std::int64_t sum = 0;
    return ToInt(__builtin_add_overflow(a, b, &sum) ? b : sum);
}

bool IsNullOrEmpty2(std::optional<std::string_view> text)
{
    const auto isSpace = [](char32_t c) {
        constexpr std::u32string_view k_Spaces = U" \t\n\v\f\r\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
        return k_Spaces.find(c) != k_Spaces.npos || (c >= U'\u2000' && c <= U'\u200A');
    };
    return !text || *text == "NULL" || std::ranges::all_of(ToUtf32(*text), isSpace);
}

} // namespace TqGame::Extensions
