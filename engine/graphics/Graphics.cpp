/*
 * Gathers the draws of a frame in a queue and replays that queue for each camera. Draw,
 * DrawInstanced and DrawIndirect check a call and append it. RenderFrame then uploads the instance
 * matrices once and lets each camera set its view, clear its target, pick and sort the draws it
 * sees, and issue them through Prepare, which binds program and mesh. The queue stays unchanged
 * until all cameras are done. DrawNow bypasses it and relies on the view that SetView left behind.
 */
#include "engine/graphics/Graphics.h"

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/scene/Transform.h"

#include <GLES3/gl32.h>

#include <algorithm>

namespace Engine::Graphics
{
namespace
{

const PropertyId k_ObjectToWorld = "_ObjectToWorld";
const PropertyId k_ViewProjection = "_ViewProjection";
const PropertyId k_ViewPosition = "_ViewPosition";
const PropertyId k_TargetSize = "_TargetSize";
const PropertyId k_DrawIndex = "_DrawIndex";

// A matrix attribute takes four locations, one for each column, so this one fills 7 to 10.
constexpr GLuint k_InstanceMatrixLocation = 7; ///< Of its first column; the mesh's channels come before it.

struct QueuedDraw
{
    DrawCall Call;
    std::shared_ptr<GpuBuffer> Commands; ///< For an indirect draw.
    std::size_t First = 0;               ///< Of those commands, or else of s_Instances.
    std::size_t Count = 0;               ///< 0 for a plain draw.
};

// The defaulted comparison goes through the members as declared, so their order here is the draw
// order. Index comes last and differs in each key, so equal draws keep the order in which they
// were queued, although the sort itself is not stable.
struct SortKey
{
    std::int32_t Queue;
    std::int32_t Order;
    std::int64_t Nearness; ///< Transparent draws only, in thousandths of a unit.
    std::size_t Index;

    auto operator<=>(const SortKey&) const = default;
};

std::vector<QueuedDraw> s_Queue;
std::vector<Matrix4x4> s_Instances;
GlObject s_InstanceBuffer;
std::vector<SortKey> s_Visible;
// Starts again at 0 in RenderFrame, so a DrawNow between two frames adds to the count of the
// earlier one.
std::size_t s_DrawCount = 0;

void Validate(const DrawCall& call)
{
    if (!call.Geometry || !call.Surface)
        throw ArgumentNullException("A draw needs a mesh and a material.");
    // A destroyed mesh is no error here, since Prepare later skips its draw.
    if (call.Geometry->IsAlive())
        std::ignore = CheckIndex(static_cast<long long>(call.SubMeshIndex), call.Geometry->Data().SubMeshes.size());
}

void ClearTarget(ClearMode mode, Color color)
{
    if (mode == ClearMode::Nothing)
        return;
    // glClear obeys the depth mask. A material without depth writes may have drawn last, and the
    // old depth would then survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_DEPTH_BUFFER_BIT | (mode == ClearMode::Color ? GL_COLOR_BUFFER_BIT : 0));
}

void SortVisible(const Camera& camera)
{
    const Matrix4x4 view = camera.ViewMatrix();
    s_Visible.clear();
    for (std::size_t index = 0; index < s_Queue.size(); ++index)
    {
        const DrawCall& call = s_Queue[index].Call;
        // Only the low five bits of the layer count, which keeps the shift below 32: layer 33
        // tests bit 1, just as layer 1 does.
        if ((camera.CullingMask >> (call.Layer & 31) & 1) == 0)
            continue;
        const std::int32_t queue = call.Surface->State().Queue;
        // Column 3 is the object's position. A larger view z gives a smaller key and is drawn
        // earlier: z = 5 becomes -5000 and sorts before z = 2 with -2000. Draws below the
        // transparent queue all get 0, so Order and then Index decide among them.
        const float distance = queue >= RenderState::k_TransparentQueue ? (view * call.ObjectToWorld[3]).z : 0;
        s_Visible.push_back({queue, call.Order, TruncateToInt<std::int64_t>(distance * -1000), index});
    }
    std::ranges::sort(s_Visible);
}

/// Sets the device up for the call. False when there is nothing to draw.
bool Prepare(const DrawCall& call)
{
    Validate(call);
    // Must precede Use, which reads the globals while it binds the inputs.
    ShaderValues::Globals().Set(k_ObjectToWorld, call.ObjectToWorld);
    if (!call.Geometry->IsAlive() || !call.Surface->Use(call.Values.get()))
        return false;
    call.Geometry->Bind();
    return true;
}

// Needs a successful Prepare first. The index offset is in bytes, so an IndexStart of 6 becomes
// 24. However many instances there are, this counts as one draw.
void DrawSubMesh(const DrawCall& call, std::size_t instances)
{
    const SubMesh part = call.Geometry->Data().SubMeshes[call.SubMeshIndex];
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(part.IndexCount), GL_UNSIGNED_INT,
                                      reinterpret_cast<const void*>(part.IndexStart * sizeof(std::uint32_t)),
                                      static_cast<GLsizei>(instances), static_cast<GLint>(part.BaseVertex));
    ++s_DrawCount;
}

void UploadInstances()
{
    if (s_Instances.empty())
        return;
    // Made on first use, and again once the device that held it has gone.
    if (!s_InstanceBuffer)
        s_InstanceBuffer = GlObject(GlObject::Kind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, s_InstanceBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(s_Instances).size_bytes()), s_Instances.data(),
                 GL_STREAM_DRAW);
}

void RenderInstanced(const QueuedDraw& draw)
{
    if (!Prepare(draw.Call))
        return;
    glBindBuffer(GL_ARRAY_BUFFER, s_InstanceBuffer.Name());
    for (GLuint column = 0; column < 4; ++column)
    {
        // For First = 10 and column 2 this is 10 * 64 + 2 * 16 = 672 bytes into the shared buffer.
        const std::size_t offset = draw.First * sizeof(Matrix4x4) + column * sizeof(Vector4);
        const GLuint location = k_InstanceMatrixLocation + column;
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<const void*>(offset));
        // Moves on to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
        glEnableVertexAttribArray(location);
    }
    DrawSubMesh(draw.Call, draw.Count);
    // With the arrays off again, draws without instances read the constant identity from SetView
    // and not this buffer.
    for (GLuint column = 0; column < 4; ++column)
        glDisableVertexAttribArray(k_InstanceMatrixLocation + column);
}

void RenderIndirect(const QueuedDraw& draw)
{
    for (std::size_t ordinal = 0; ordinal < draw.Count && draw.Commands->IsAlive(); ++ordinal)
    {
        // The index reaches the shader only when Use binds the inputs, hence a full Prepare for
        // each command.
        ShaderValues::Globals().Set(k_DrawIndex, static_cast<std::int32_t>(ordinal));
        if (!Prepare(draw.Call))
            return;
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, draw.Commands->GlName());
        // The offset is in bytes: First = 2 and ordinal 1 give 3 * 20 = 60.
        glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>((draw.First + ordinal) * sizeof(DrawCommand)));
        ++s_DrawCount;
    }
}

void Render(const QueuedDraw& draw)
{
    // Commands are tested first because an indirect draw has a Count too; if that is 0, nothing is
    // drawn.
    if (draw.Commands)
        RenderIndirect(draw);
    else if (draw.Count > 0)
        RenderInstanced(draw);
    else
        DrawNow(draw.Call);
}

void Render(const Camera& camera)
{
    RenderTarget& target = camera.Target ? *camera.Target : GraphicsDevice::Current().ScreenTarget();
    // Comes before the clear, which acts on whichever target is active.
    SetView(target, camera.ProjectionMatrix() * camera.ViewMatrix(), camera.GetTransform().Position());
    ClearTarget(camera.Clear, camera.Background);

    SortVisible(camera);
    // Each draw has a guard of its own, since binding a program can throw, for example when a
    // storage block has no value.
    for (const SortKey& key : s_Visible)
        Log::Guard([&] { Render(s_Queue[key.Index]); });
}

} // namespace

void Draw(DrawCall call)
{
    Validate(call);
    s_Queue.push_back({std::move(call)});
}

void DrawInstanced(DrawCall call, std::span<const Matrix4x4> instances)
{
    Validate(call);
    // An empty span must not be queued, because a Count of 0 stands for a plain draw and would
    // show the mesh once.
    if (instances.empty())
        return;
    // First is the size before the insertion below: with 10 matrices already stored, 4 new ones
    // get First = 10 and Count = 4.
    s_Queue.push_back({std::move(call), nullptr, s_Instances.size(), instances.size()});
    s_Instances.insert(s_Instances.end(), instances.begin(), instances.end());
}

void DrawIndirect(DrawCall call, std::shared_ptr<GpuBuffer> commands, std::size_t first, std::size_t count)
{
    Validate(call);
    Deref(commands, "command buffer").Require(first * sizeof(DrawCommand), count * sizeof(DrawCommand));
    s_Queue.push_back({std::move(call), std::move(commands), first, count});
}

void DrawNow(const DrawCall& call)
{
    if (Prepare(call))
        DrawSubMesh(call, 1);
}

void SetView(RenderTarget& target, const Matrix4x4& viewProjection, Vector3 position)
{
    target.Activate();
    const Matrix4x4 identity(1); // the instance matrix of a draw without instances
    // A vertex attribute whose array is off takes this constant value for all vertices.
    for (int column = 0; column < 4; ++column)
        glVertexAttrib4fv(k_InstanceMatrixLocation + column, &identity[column].x);

    const Vector2 size = target.Size();
    ShaderValues& globals = ShaderValues::Globals();
    globals.Set(k_ViewProjection, viewProjection);
    globals.Set(k_ViewPosition, Vector4(position, 1));
    // A target of 800 by 400 gives (800, 400, 0.00125, 0.0025), which saves shaders the division.
    globals.Set(k_TargetSize, Vector4(size, 1.0f / size));
}

std::size_t DrawCount()
{
    return s_DrawCount;
}

Bitmap Screenshot()
{
    Bitmap bitmap = GraphicsDevice::Current().ScreenTarget().ReadPixels();
    for (Color32& pixel : bitmap.Pixels)
        pixel.a = 255; // a screen hides nothing behind it
    return bitmap;
}

void RenderFrame()
{
    s_DrawCount = 0;
    if (GraphicsDevice::Exists())
    {
        GraphicsDevice::Current().ScreenTarget().Activate();
        ClearTarget(ClearMode::Color, k_Black);
        UploadInstances();
        const std::vector<Camera*>& cameras = Camera::RenderOrder();
        // An index checked against the current size stays usable if the list grows or shrinks
        // meanwhile, where an iterator might not.
        for (std::size_t i = 0; i < cameras.size(); ++i)
            Log::Guard([&] { Render(*cameras[i]); });
    }
    // Also done without a device, or the queue would grow from frame to frame.
    s_Queue.clear();
    s_Instances.clear();
}

void Reset()
{
    s_Queue.clear();
    s_Instances.clear();
    ShaderValues::Globals().Clear();
}

} // namespace Engine::Graphics
