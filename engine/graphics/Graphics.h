#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace Engine
{

struct DrawCall
{
    std::shared_ptr<Mesh> Geometry;
    std::shared_ptr<Material> Surface;
    Matrix4x4 ObjectToWorld{1};
    std::size_t SubMeshIndex = 0;
    std::int32_t Layer = 0;
    std::int32_t Order = 0;                     ///< Within the material's queue; lower first.
    std::shared_ptr<const ShaderValues> Values; ///< Take precedence over the material's.
};

/// The frame's draw queue. Shaders get "_ObjectToWorld", "_ViewProjection", "_ViewPosition" and "_TargetSize".
namespace Graphics
{

/// Queues a draw for every camera of this frame that sees its layer. A null mesh or material, or a sub-mesh that the
/// mesh does not have, is an ArgumentException.
void Draw(DrawCall call);

/// Draws into the active target at once, from the view that was set last.
void DrawNow(const DrawCall& call);

/// Activates `target` and sets the view of the following draws.
void SetView(RenderTarget& target, const Matrix4x4& viewProjection, Vector3 position = Vector3(0));

/// Draw calls that the device was given in the latest frame.
[[nodiscard]] std::size_t DrawCount();

/// The screen as the latest frame left it.
[[nodiscard]] Bitmap Screenshot();

/// For the runtime: renders every camera, when there is a device, and empties the queue.
void RenderFrame();

/// For the runtime: drops the queue, and returns the global shader values to a plain daylight.
void Reset();

} // namespace Graphics
} // namespace Engine
