/*
 * Fits canvases to the screen and gathers the graphics below them for drawing and for pointer
 * tests. Enabled canvases stand in one shared list: Canvases::Layout fits the roots and settles
 * the layout, then Canvases::Draw collects and batches each canvas, back to front. Raycast walks
 * the same collected items in reverse, so what is in front is hit first. Components find each
 * other through the Running roles on their RectTransform, set on enabling and cleared on
 * disabling.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <ranges>

namespace Engine
{
namespace
{

const ComponentRegistration<Canvas> k_Canvas;
const ComponentRegistration<CanvasGroup> k_CanvasGroup;
const ComponentRegistration<RectClip> k_RectClip;

std::vector<Canvas*> s_Canvases; ///< The running ones.
// These two lists keep their memory between calls, and Collect empties them first. Drawing and
// raycasts have one each, so neither overwrites the other's.
std::vector<CanvasItem> s_Drawn;
std::vector<CanvasItem> s_Hittable;
Signal<> s_WillRender;
CanvasCounters s_Counters;

/// Back to front; of two with the same order, the one enabled later is in front.
const std::vector<Canvas*>& SortedCanvases()
{
    // An insertion sort, in place. Each canvas goes behind those of equal or lower order before
    // it: orders 0, 5, 0 become 0, 0, 5, with the two zeros still in their old sequence.
    for (auto next = s_Canvases.begin(); next != s_Canvases.end(); ++next)
    {
        const auto place =
            std::ranges::upper_bound(s_Canvases.begin(), next, (*next)->SortingOrder, {}, &Canvas::SortingOrder);
        std::rotate(place, next, next + 1);
    }
    return s_Canvases;
}

template <typename Visit>
void ForEachGroupAbove(const Transform* start, Visit visit)
{
    for (const Transform* node = start; node; node = node->Parent().Get())
    {
        if (const RectTransform* rect = RectTransform::Find(node->Owner()); rect && rect->Running.Group)
            visit(*rect->Running.Group);
    }
}

Vector2 PixelSizeOf(Handle<Camera> camera)
{
    return camera ? camera->PixelSize() : Screen::Size();
}

/// What a node hands down to the graphics at and below it.
struct Inherited
{
    void Apply(const CanvasGroup& group)
    {
        // Groups combine on the way down: 0.5 inside 0.5 gives 0.25, and one group that lets
        // pointers through is enough for all below it.
        Alpha *= group.Alpha;
        BlocksRaycasts &= group.BlocksRaycasts;
    }

    void ClipTo(const RectTransform& rect, const Matrix4x4& worldToScreen)
    {
        const std::array<Vector3, 4> corners = rect.WorldCorners();
        const Vector2 a = TransformPoint(worldToScreen, corners[0]);
        const Vector2 b = TransformPoint(worldToScreen, corners[2]);
        // Narrows the inherited clip, held as minimum and maximum: 0 to 100 cut by 50 to 200
        // leaves 50 to 100. Clips that do not meet leave a minimum above the maximum, and the
        // batcher then drops the quads.
        Clip = {glm::max(Vector2(Clip), glm::min(a, b)), glm::min(Vector2(Clip.z, Clip.w), glm::max(a, b))};
    }

    Vector4 Clip;
    float Alpha = 1;
    bool BlocksRaycasts = true;
};

struct Collector
{
    // The state is passed by value, so what one child adds does not reach its siblings. The order
    // matters: the group applies to the object's own graphic, while the clip is narrowed after
    // that graphic is listed and so cuts only the children.
    void Visit(const SceneObject& object, Inherited state) const
    {
        if (const RectTransform* rect = RectTransform::Find(object))
        {
            const RectTransform::Roles& roles = rect->Running;
            // A nested canvas with its own sorting collects its subtree itself; going on here
            // would list it twice.
            if (roles.OwnCanvas && roles.OwnCanvas != Top && roles.OwnCanvas->OverrideSorting)
                return;
            if (roles.Group)
                state.Apply(*roles.Group);
            if (roles.Drawn)
            {
                Items.push_back({roles.Drawn, WorldToScreen * object.GetTransform().LocalToWorld(), state.Clip,
                                 roles.Drawn->Tint * Color(1, 1, 1, state.Alpha), state.BlocksRaycasts});
            }
            if (roles.Clip)
                state.ClipTo(*rect, WorldToScreen);
        }
        for (const auto& child : object.Children())
        {
            if (child->ActiveInHierarchy())
                Visit(*child, state);
        }
    }

    const Canvas* Top;
    Matrix4x4 WorldToScreen;
    std::vector<CanvasItem>& Items;
};

} // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

Canvas* Canvas::RootOf(const SceneObject& object)
{
    Canvas* root = nullptr;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent().Get())
    {
        // The walk does not stop at the first canvas found, so the last one assigned is the
        // topmost.
        if (const RectTransform* rect = RectTransform::Find(node->Owner()); rect && rect->Running.OwnCanvas)
            root = rect->Running.OwnCanvas;
    }
    return root;
}

void Canvas::SetWorldCamera(Handle<Camera> camera)
{
    m_Camera = camera;
    Fit();
}

Matrix4x4 Canvas::WorldToScreen() const
{
    // Puts the rectangle's minimum corner at pixel (0, 0). With a minimum of (-480, -270) and a
    // scale of 2, the local origin lands on pixel (960, 540).
    const Vector3 corner(-GetRect().LocalRect().Min * m_PixelScale, 0);
    return TRS(corner, k_IdentityRotation, Vector3(m_PixelScale)) * glm::inverse(GetTransform().LocalToWorld());
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const
{
    return GetTransform().TransformPoint({GetRect().LocalRect().Min + screen / m_PixelScale, 0});
}

void Canvas::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("camera", m_Camera);
    field.Read("sortingOrder", SortingOrder);
    field.Read("overrideSorting", OverrideSorting);
    field.Read("referenceSize", ReferenceSize);
    field.Read("planeDistance", PlaneDistance);
}

void Canvas::OnEnable()
{
    GetRect().Running.OwnCanvas = this;
    s_Canvases.push_back(this);
    m_Batcher = std::make_unique<CanvasBatcher>();
    Fit();
}

void Canvas::OnDisable()
{
    std::erase(s_Canvases, this);
    m_Batcher.reset();
    GetRect().Running.OwnCanvas = nullptr;
}

void Canvas::Fit()
{
    // Only a root follows the screen; a nested canvas keeps the rectangle its layout gives it.
    if (RootOf(Owner()) != this)
        return;

    const Vector2 pixels = PixelSizeOf(m_Camera);
    const bool scales = ReferenceSize.x > 0 && ReferenceSize.y > 0;
    // The smaller ratio wins, so the whole reference fits. For 800 x 600 on 1600 x 900 pixels the
    // ratios are 2 and 1.5; at 1.5 the canvas is about 1067 x 600 units.
    m_PixelScale = scales ? std::min(pixels.x / ReferenceSize.x, pixels.y / ReferenceSize.y) : 1;
    RectTransform& rect = GetRect();
    if (rect.Size() != pixels / m_PixelScale)
    {
        rect.SetAnchors(Vector2(0.5f), Vector2(0.5f));
        rect.SetSizeDelta(pixels / m_PixelScale);
    }

    const auto toWorld = [&](Vector2 pixel) {
        return m_Camera ? m_Camera->ScreenToWorldPoint({pixel, PlaneDistance}) : Vector3(pixel, 0);
    };
    // The height that the view covers at the plane's distance. Divided by the pixels it gives the
    // world size of a pixel, and times the pixel scale that of a canvas unit: 10 over 1000 pixels
    // at scale 2 is 0.02.
    const float worldHeight = glm::distance(toWorld({0, 0}), toWorld({0, pixels.y}));
    Transform& transform = GetTransform();
    transform.SetPosition(toWorld(pixels * rect.Pivot()));
    transform.SetRotation(m_Camera ? m_Camera->GetTransform().Rotation() : k_IdentityRotation);
    transform.SetLocalScale(Vector3(worldHeight / pixels.y * m_PixelScale));
}

void Canvas::Collect(std::vector<CanvasItem>& items) const
{
    items.clear();
    const Canvas* root = RootOf(Owner());
    // Without its own sorting, a nested canvas leaves its list empty, because its graphics are
    // already in that of a canvas above.
    if (!root || (root != this && !OverrideSorting))
        return;

    Inherited state{{0, 0, PixelSizeOf(root->m_Camera)}};
    // Starts at the parent, since the visit applies the canvas's own group; starting here would
    // fade by it twice.
    ForEachGroupAbove(GetTransform().Parent().Get(), [&](const CanvasGroup& group) { state.Apply(group); });
    Collector{this, root->WorldToScreen(), items}.Visit(Owner(), state);
}

void Canvas::Draw()
{
    const Canvas& root = Deref(RootOf(Owner()), "root canvas");
    Collect(s_Drawn);
    m_Batcher->Update(s_Drawn, root.m_PixelScale);
    if (!GraphicsDevice::Exists())
        return;
    const bool hasTarget = root.m_Camera && root.m_Camera->Target;
    m_Batcher->Draw(hasTarget ? *root.m_Camera->Target : GraphicsDevice::Current().ScreenTarget());
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroupAbove(&object.GetTransform(), [&](const CanvasGroup& group) { allowed &= group.Interactable; });
    return allowed;
}

void CanvasGroup::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("alpha", Alpha);
    field.Read("interactable", Interactable);
    field.Read("blocksRaycasts", BlocksRaycasts);
}

Handle<SceneObject> Canvases::Raycast(Vector2 screen)
{
    for (const Canvas* canvas : SortedCanvases() | std::views::reverse)
    {
        canvas->Collect(s_Hittable);
        for (const CanvasItem& item : s_Hittable | std::views::reverse)
        {
            const Rect clip{item.Clip, Vector2(item.Clip.z, item.Clip.w) - Vector2(item.Clip)};
            if (!item.BlocksRaycasts || !item.Drawn->RaycastTarget || !clip.Contains(screen))
                continue;
            // The pixel takes the depth of the graphic's origin, so that the inverse leads back
            // onto its plane. That depth holds for the whole graphic as long as it is not tilted
            // against the screen.
            const Vector2 local = TransformPoint(glm::inverse(item.LocalToScreen), {screen, item.LocalToScreen[3].z});
            if (item.Drawn->GetRect().LocalRect().Contains(local))
                return item.Drawn->Owner();
        }
    }
    return nullptr;
}

Signal<>& Canvases::WillRender()
{
    return s_WillRender;
}

CanvasCounters& Canvases::Counters()
{
    return s_Counters;
}

void Canvases::Layout()
{
    for (std::size_t i = 0; i < s_Canvases.size(); ++i)
        s_Canvases[i]->Fit();
    // Done before the listeners, so they see a finished layout, and again after them for whatever
    // they marked.
    Layouts::RebuildMarked();
    s_WillRender.ForEach([](const Action<>& listener) { Log::Guard(listener); });
    Layouts::RebuildMarked();
}

void Canvases::Draw()
{
    const std::vector<Canvas*>& canvases = SortedCanvases();
    // Guarded one by one, so a canvas that throws does not keep the others from being drawn.
    for (std::size_t i = 0; i < canvases.size(); ++i)
        Log::Guard([&] { canvases[i]->Draw(); });
}

void Canvases::Reset()
{
    s_WillRender.Clear();
    s_Counters = {};
    Layouts::Reset();
    GlyphAtlas::Reset();
    TextAssets::Settings() = {};
}

} // namespace Engine
