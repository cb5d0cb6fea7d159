/*
 * Keeps a list of the enabled cameras, works out the order they render in, and converts between
 * world space and pixels. OnEnable and OnDisable maintain the list, All sorts it in place by
 * Depth, and RenderOrder starts from that and moves stacked cameras behind their base. The
 * projection and both point conversions take their extents from HalfExtents, so what is drawn and
 * what is picked agree.
 */
#include "engine/graphics/Camera.h"

#include "engine/graphics/Screen.h"
#include "engine/scene/Template.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>

namespace Engine
{
namespace
{

const ComponentRegistration<Camera> k_Camera;
const ComponentRegistration<CameraStack> k_CameraStack;

// Raw pointers, valid because OnDisable takes a camera out again. New ones join at the end,
// whatever their Depth, until All sorts them in.
std::vector<Camera*> s_Cameras;

} // namespace

Handle<Camera> Camera::Main()
{
    // Among several tagged cameras, the list's order at this moment decides.
    const auto found = std::ranges::find(s_Cameras, k_MainTag,
                                         [](Camera* camera) -> std::string_view { return camera->Owner().Tag(); });
    return found == s_Cameras.end() ? nullptr : *found;
}

const std::vector<Camera*>& Camera::All()
{
    // An insertion sort: stable without allocating, and nearly always a single pass.
    for (std::size_t i = 1; i < s_Cameras.size(); ++i)
    {
        // Strictly less, so that equal depths never pass each other. With depths 0, 2, 1 the last
        // camera swaps once and stops behind the 0.
        for (std::size_t at = i; at > 0 && s_Cameras[at]->Depth < s_Cameras[at - 1]->Depth; --at)
            std::swap(s_Cameras[at], s_Cameras[at - 1]);
    }
    return s_Cameras;
}

const std::vector<Camera*>& Camera::RenderOrder()
{
    // Kept from frame to frame, so that a steady scene orders its cameras without allocating.
    static std::vector<Camera*> s_Listed;  // in any camera's stack
    static std::vector<Camera*> s_Stacked; // in the stack of a base, a camera that no stack lists
    static std::vector<Camera*> s_Order;
    const std::vector<Camera*>& running = All();
    const auto in = [](const std::vector<Camera*>& list, const Camera* camera) {
        return std::ranges::find(list, camera) != list.end();
    };
    // Visits the usable entries of an enabled stack. Handles whose camera is gone, cameras that
    // are not running and the camera itself are skipped.
    const auto forEachOverlay = [&](const Camera& camera, const auto& visit) {
        const CameraStack* stack = camera.Owner().GetComponent<CameraStack>().Get();
        if (stack == nullptr || !stack->Enabled())
            return;
        for (const Handle<Camera>& overlay : stack->Cameras())
            if (Camera* stacked = overlay.Get(); stacked != nullptr && stacked != &camera && in(running, stacked))
                visit(stacked);
    };

    s_Listed.clear();
    for (const Camera* camera : running)
        forEachOverlay(*camera, [](Camera* overlay) { s_Listed.push_back(overlay); });
    // Needs the complete s_Listed, since only a camera that no stack lists counts as a base. If A
    // stacks B and B stacks C, both B and C are listed but only B is stacked: B draws right after
    // A, while C keeps its own turn. If A and B stack each other, neither is a base and both draw
    // by Depth.
    s_Stacked.clear();
    for (const Camera* camera : running)
        if (!in(s_Listed, camera))
            forEachOverlay(*camera, [](Camera* overlay) { s_Stacked.push_back(overlay); });

    s_Order.clear();
    for (Camera* camera : running)
    {
        if (in(s_Stacked, camera))
            continue;
        s_Order.push_back(camera);
        if (!in(s_Listed, camera))
            forEachOverlay(*camera, [&](Camera* overlay) {
                if (!in(s_Order, overlay)) // listed twice, or on two bases, it still draws once
                    s_Order.push_back(overlay);
            });
    }
    // The next call refills this same vector, so a caller must not keep the reference across
    // calls.
    return s_Order;
}

Int2 Camera::PixelSize() const
{
    return Target ? Target->Size() : Screen::Size();
}

Matrix4x4 Camera::ViewMatrix() const
{
    // The conjugate of a unit quaternion is its inverse. Undoing a move by t and then a turn R
    // gives R⁻¹(p - t), hence the negated position is rotated too.
    const Quaternion inverse = glm::conjugate(GetTransform().Rotation());
    return TRS(inverse * -GetTransform().Position(), inverse, Vector3(1));
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    // A frustum is described by its bounds on the near plane. The orthographic extents are the
    // same at every distance.
    const Vector2 half = HalfExtents(Near);
    return Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, Near, Far)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, Near, Far);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 view = TransformPoint(ViewMatrix(), world);
    const Vector2 half = HalfExtents(view.z);
    // In perspective the extents shrink to zero in the camera's own plane, where the centre of the
    // view stands in for a division by zero. Behind the camera they are negative, which mirrors
    // the point.
    const Vector2 centered = half.y == 0 ? Vector2(0) : Vector2(view) / half;
    // From -1..1 to pixels: 0.5 on a target 800 wide gives 1.5 * 0.5 * 800 = 600.
    return {(centered + 1.0f) * 0.5f * Vector2(PixelSize()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const Vector2 centered = Vector2(screen) / Vector2(PixelSize()) * 2.0f - 1.0f;
    return GetTransform().Position() + GetTransform().Rotation() * Vector3(centered * HalfExtents(screen.z), screen.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Vector3 origin = ScreenToWorldPoint({screen, Near});
    return {origin, Normalized(ScreenToWorldPoint({screen, Far}) - origin)};
}

void Camera::Read(const Field& field)
{
    field.Read("orthographic", Orthographic);
    field.Read("orthographicSize", OrthographicSize);
    field.Read("fieldOfView", FieldOfView);
    field.Read("near", Near);
    field.Read("far", Far);
    field.Read("depth", Depth);
    field.Read("clear", Clear);
    field.Read("background", Background);
    field.Read("cullingMask", CullingMask);
}

void Camera::OnEnable()
{
    s_Cameras.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(s_Cameras, this);
}

Vector2 Camera::HalfExtents(float distance) const
{
    // In perspective the height grows with distance: at 10 units and 60 degrees it is 10 *
    // tan(30°), about 5.77. A target of 1600 x 900 then makes the half width about 10.26.
    const float height = Orthographic ? OrthographicSize : distance * std::tan(FieldOfView * 0.5f * k_DegreesToRadians);
    const Vector2 pixels = PixelSize();
    return {height * pixels.x / pixels.y, height};
}

void CameraStack::Remove(const Handle<Camera>& camera)
{
    if (const auto found = std::ranges::find(m_Cameras, camera); found != m_Cameras.end())
        m_Cameras.erase(found);
}

} // namespace Engine
