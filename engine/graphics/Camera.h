#pragma once

#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"

namespace Engine
{

enum class ClearMode
{
    Color,
    Depth, ///< Keeps what earlier cameras drew.
    Nothing
};

/// A point of view that the frame's draws are rendered from. It looks along its transform's +z, ignoring its scale.
class Camera final : public Component
{
public:
    static constexpr std::string_view k_MainTag = "MainCamera";

    /// The first running camera whose object has the main tag.
    [[nodiscard]] static Handle<Camera> Main();

    /// The running cameras, by Depth, then by when they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& All();

    /// The running cameras in the order they render: as All, except that the cameras stacked on a base camera draw
    /// right after it, in the order of its stack, in place of their own turn. Stacks do not nest: a camera that a
    /// stack lists is no base, and its own stack is ignored.
    [[nodiscard]] static const std::vector<Camera*>& RenderOrder();

    [[nodiscard]] Int2 PixelSize() const;
    [[nodiscard]] Matrix4x4 ViewMatrix() const;
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const;

    /// x and y are pixels; z is the distance along the view direction, negative behind the camera.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// From the near plane through that pixel.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;

    void Read(const Field& field) override;

    bool Orthographic = false;
    float OrthographicSize = 5; ///< Half the height of the view, in world units.
    float FieldOfView = 60;     ///< Vertical, in degrees.
    float Near = 0.3f;
    float Far = 1000;
    float Depth = 0;
    ClearMode Clear = ClearMode::Color;
    Color Background = k_Black;
    std::uint32_t CullingMask = ~0u;      ///< One bit for each layer that it draws.
    std::shared_ptr<RenderTarget> Target; ///< The screen when null.

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Half the width and height of what it sees at that distance.
    [[nodiscard]] Vector2 HalfExtents(float distance) const;
};

/// The render pipeline's data of a base camera: the overlay cameras stacked on it, in the order they draw over its
/// image. A camera may appear more than once.
class CameraStack final : public Component
{
public:
    [[nodiscard]] const std::vector<Handle<Camera>>& Cameras() const { return m_Cameras; }

    void Add(Handle<Camera> camera) { m_Cameras.push_back(camera); }

    /// Its first entry.
    void Remove(const Handle<Camera>& camera);

private:
    std::vector<Handle<Camera>> m_Cameras;
};

} // namespace Engine
