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

/// One draw of an argument buffer, as the device reads it.
struct DrawCommand
{
    std::uint32_t IndexCount = 0;
    std::uint32_t InstanceCount = 0;
    std::uint32_t IndexStart = 0;
    std::uint32_t BaseVertex = 0;
    std::uint32_t FirstInstance = 0; ///< OpenGL ES demands 0.

    bool operator==(const DrawCommand&) const = default;
};
static_assert(sizeof(DrawCommand) == 20);

/// The frame's draw queue. Shaders get "_ObjectToWorld", "_ViewProjection", "_ViewPosition" and "_TargetSize".
namespace Graphics
{

/// Queues a draw for every camera of this frame that sees its layer. A null mesh or material, or a sub-mesh that the
/// mesh does not have, is an ArgumentException.
void Draw(DrawCall call);

/// Queues one draw of any number of instances, and copies their matrices. Shaders get them from ObjectToWorld().
void DrawInstanced(DrawCall call, std::span<const Matrix4x4> instances);

/// Queues `count` of the DrawCommands in `commands`, which take the place of the sub-mesh. OpenGL ES has no
/// multi-draw, so each is a draw of its own, and shaders get its ordinal from 0 as "_DrawIndex".
void DrawIndirect(DrawCall call, std::shared_ptr<GpuBuffer> commands, std::size_t first, std::size_t count);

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

/// For the runtime: drops the queue and the global shader values.
void Reset();

} // namespace Graphics
} // namespace Engine
