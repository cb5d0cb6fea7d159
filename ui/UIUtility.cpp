#include "ui/UIUtility.h"

#include "engine/canvas/Image.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/graphics/Blit.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"
#include "ui/UIRoot.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<NonDrawingGraphic> k_NonDrawingGraphic;

constexpr std::string_view k_Mapping = "0123456789abcdefghijABCDEFGHIJklmnopqrstKLMNOPQRSTuvwxyzUVWXYZ";
constexpr std::int32_t k_CaptureDownsampling = 8;
constexpr float k_SmallestSquaredMove = 1e-10f;

Handle<Transform> TransformOf(Handle<RectTransform> rect)
{
    return rect ? &rect->GetTransform() : nullptr;
}

Handle<SceneObject> CopyUnder(Handle<RectTransform> parent, const Template& origin)
{
    const Handle<SceneObject> copy = origin.Instantiate(TransformOf(parent));
    copy->SetName(origin.Name());
    return copy;
}

Task<> CaptureAtEndOfFrame(Handle<RawImage> rawImage, std::shared_ptr<Material> material, Action<> callback)
{
    co_await EndOfFrame();
    const auto makeTarget = [](std::string name) {
        auto target = std::make_shared<RenderTarget>(glm::max(Screen::Size() / k_CaptureDownsampling, Int2(1)), false);
        target->SetName(std::move(name));
        return target;
    };
    const auto shrunk = makeTarget("Capture_Texture");
    const auto result = makeTarget("rt1_RenderTexture");
    Graphics::Blit(Graphics::CopyScreen(), *shrunk);
    Graphics::Blit(shrunk, *result, material);

    rawImage->SetTexture(result);
    rawImage->Tint.a = 1;
    if (callback)
        callback();
}

} // namespace

std::shared_ptr<UIBase> UIUtility::CreateUIBase(Handle<RectTransform> parent, const std::shared_ptr<Template>& origin)
{
    if (!origin)
        return nullptr;
    const Handle<SceneObject> copy = CopyUnder(parent, *origin);
    UIDisplay* display = copy->GetComponent<UIDisplay>().Get();
    if (!display)
    {
        copy->DestroyNow();
        throw InvalidDataException(Format("The template '{0}' has no display on its top node.", origin->Name()));
    }
    display->Initialize();
    return display->UI();
}

std::shared_ptr<UIBase> UIUtility::CreateUIComponentByHashCode(std::int32_t hash)
{
    return UIGlobal::CreateUIBase(UIGlobal::GetUIBaseType(hash));
}

Handle<UIDisplay> UIUtility::CreateDefaultDisplay(std::string name, Handle<RectTransform> parent)
{
    const Handle<SceneObject> node = SceneObject::Create(std::move(name), TransformOf(parent));
    node->SetActive(false);
    SetNormalize(RectTransform::Of(*node));
    return AcquiredComponent<UIDisplay>(*node);
}

void UIUtility::BindUnderRoot(std::shared_ptr<UIBase> element, std::string name)
{
    const std::shared_ptr<UIRoot> root = UIGlobal::UIRoot();
    if (!IsLive(root))
        throw InvalidOperationException(Format("There is no UI root to put '{0}' under.", name));
    const Handle<UIDisplay> display = CreateDefaultDisplay(std::move(name), root->rectTransform());
    display->Owner().SetActive(true);
    display->Initialize(std::move(element));
}

std::string LocalUtility::CreateTimeStamp(std::int32_t index)
{
    using namespace std::chrono;
    const auto now = floor<seconds>(Time::UtcNow());
    const year_month_day date(floor<days>(now));
    const hh_mm_ss time(now - floor<days>(now));

    std::string stamp;
    for (const std::int64_t part :
         std::initializer_list<std::int64_t>{int{date.year()}, unsigned{date.month()}, unsigned{date.day()},
                                             time.hours().count(), time.minutes().count(), time.seconds().count()})
        stamp += k_Mapping[static_cast<std::size_t>(part) % k_Mapping.size()];
    return stamp + std::to_string(index);
}

void SetGray(Graphic& graphic, bool gray)
{
    graphic.SetMaterial(gray ? UIGlobal::GetUIGrayMaterialAsset() : nullptr);
}

void SetGray(const SceneObject& node, bool gray)
{
    for (const Handle<Graphic> graphic : node.GetComponentsInChildren<Graphic>())
        SetGray(*graphic, gray);
}

void SetNormalize(RectTransform& rectTransform)
{
    Utils::NormalizeSceneObject(rectTransform.Owner());
    rectTransform.FillParent();
}

void SetNormalize(const UIBase& element)
{
    SetNormalize(*element.rectTransform());
}

bool ClampAnchoredPosition(const RectTransform& rectTransform, const RectTransform& root, Vector2& delta)
{
    const Rect bounds = rectTransform.BoundsIn(root);
    const Rect room = root.LocalRect();
    for (glm::length_t i = 0; i < 2; ++i)
        delta[i] =
            bounds.Min[i] < room.Min[i] ? room.Min[i] - bounds.Min[i] : std::min(room.Max()[i] - bounds.Max()[i], 0.0f);
    return glm::dot(delta, delta) >= k_SmallestSquaredMove;
}

Handle<SceneObject> CreateUIChild(const UIBase& parent, const Template& origin)
{
    return CopyUnder(parent.rectTransform(), origin);
}

void RenderRawImage(Camera& camera, RawImage& rawImage)
{
    camera.Target = std::make_shared<RenderTarget>(Screen::Size());
    rawImage.SetTexture(camera.Target);
}

void ReleaseRenderTexture(Camera& camera)
{
    if (const auto target = std::exchange(camera.Target, nullptr))
        target->DestroyNow();
}

void CaptureTexture(RawImage& rawImage, std::shared_ptr<Material> material, Action<> callback)
{
    rawImage.Tint.a = 0;
    rawImage.Own(CaptureAtEndOfFrame(rawImage, std::move(material), std::move(callback))).Forget();
}

} // namespace TqGame::UI
