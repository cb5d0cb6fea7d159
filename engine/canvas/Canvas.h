#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/core/Signal.h"

namespace Engine
{

class CanvasBatcher;
struct CanvasItem;

/// Draws the graphics below it, parents first and then in sibling order, after every camera has rendered. The topmost
/// canvas of a hierarchy is its root, and fits itself to the screen. One further down is drawn as part of it, unless
/// it overrides the sorting.
class Canvas final : public RectComponent
{
public:
    Canvas();
    ~Canvas() override;

    /// The topmost canvas at or above the object, or null.
    [[nodiscard]] static Canvas* RootOf(const SceneObject& object);

    /// With a camera, a root stands in front of it and fills its view, so world positions can be projected onto the
    /// UI. Without one, its world units are pixels.
    [[nodiscard]] Handle<Camera> WorldCamera() const { return m_Camera; }
    void SetWorldCamera(Handle<Camera> camera);

    // These three are a root's.
    [[nodiscard]] float PixelScale() const { return m_PixelScale; }
    [[nodiscard]] Matrix4x4 WorldToScreen() const;
    [[nodiscard]] Vector3 ScreenToWorld(Vector2 screen) const;

    void Read(const Field& field) override;

    std::int32_t SortingOrder = 0; ///< Higher is in front.
    bool OverrideSorting = false;
    Vector2 ReferenceSize{0}; ///< A root is scaled so that this much just fits. Zero keeps a unit a pixel.
    float PlaneDistance = 100;

private:
    friend class Canvases;

    void OnEnable() override;
    void OnDisable() override;

    void Fit();
    void Collect(std::vector<CanvasItem>& items) const;
    void Draw();

    Handle<Camera> m_Camera;
    float m_PixelScale = 1;
    std::unique_ptr<CanvasBatcher> m_Batcher;
};

/// Fades, disables or lets pointers through everything at and below its object.
class CanvasGroup final : public RectComponent
{
public:
    /// False when a group at or above the object forbids it.
    [[nodiscard]] static bool AllowsInteraction(const SceneObject& object);

    void Read(const Field& field) override;

    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;

private:
    void OnEnable() override { GetRect().Running.Group = this; }
    void OnDisable() override { GetRect().Running.Group = nullptr; }
};

/// Cuts what is below it to its rectangle, for the eye and for pointers.
class RectClip final : public RectComponent
{
    void OnEnable() override { GetRect().Running.Clip = this; }
    void OnDisable() override { GetRect().Running.Clip = nullptr; }
};

/// Running totals of the work that an idle frame must not do.
struct CanvasCounters
{
    std::uint64_t Layouts = 0;
    std::uint64_t GraphicRebuilds = 0;
    std::uint64_t MeshRebuilds = 0;
};

/// All running canvases together.
class Canvases
{
public:
    /// The object of the frontmost graphic that takes pointers at that pixel.
    [[nodiscard]] static Handle<SceneObject> Raycast(Vector2 screen);

    /// Raised once a frame, after layout and before drawing.
    [[nodiscard]] static Signal<>& WillRender();
    [[nodiscard]] static CanvasCounters& Counters();

    /// For the runtime.
    static void Layout();
    static void Draw();
    static void Reset();
};

} // namespace Engine
