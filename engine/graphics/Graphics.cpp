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

struct SortKey
{
    std::int32_t Queue;
    std::int32_t Order;
    std::int64_t Nearness; ///< Transparent draws only, in thousandths of a unit.
    std::size_t Index;

    auto operator<=>(const SortKey&) const = default;
};

std::vector<DrawCall> s_Queue;
std::vector<SortKey> s_Visible;
std::size_t s_DrawCount = 0;

void Validate(const DrawCall& call)
{
    if (!call.Geometry || !call.Surface)
        throw ArgumentNullException("A draw needs a mesh and a material.");
    if (call.Geometry->IsAlive())
        std::ignore = CheckIndex(static_cast<long long>(call.SubMeshIndex), call.Geometry->Data().SubMeshes.size());
}

void ClearTarget(ClearMode mode, Color color)
{
    if (mode == ClearMode::Nothing)
        return;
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
        const DrawCall& call = s_Queue[index];
        if ((camera.CullingMask >> (call.Layer & 31) & 1) == 0)
            continue;
        const std::int32_t queue = call.Surface->State().Queue;
        const float distance = queue >= RenderState::k_TransparentQueue ? (view * call.ObjectToWorld[3]).z : 0;
        s_Visible.push_back({queue, call.Order, TruncateToInt<std::int64_t>(distance * -1000), index});
    }
    std::ranges::sort(s_Visible);
}

void Render(const Camera& camera)
{
    RenderTarget& target = camera.Target ? *camera.Target : GraphicsDevice::Current().ScreenTarget();
    SetView(target, camera.ProjectionMatrix() * camera.ViewMatrix(), camera.GetTransform().Position());
    ClearTarget(camera.Clear, camera.Background);

    SortVisible(camera);
    for (const SortKey& key : s_Visible)
        Log::Guard([&] { DrawNow(s_Queue[key.Index]); });
}

} // namespace

void Draw(DrawCall call)
{
    Validate(call);
    s_Queue.push_back(std::move(call));
}

void DrawNow(const DrawCall& call)
{
    Validate(call);
    ShaderValues::Globals().Set(k_ObjectToWorld, call.ObjectToWorld);
    if (!call.Geometry->IsAlive() || !call.Surface->Use(call.Values.get()))
        return;

    call.Geometry->Bind();
    const SubMesh part = call.Geometry->Data().SubMeshes[call.SubMeshIndex];
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(part.IndexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(part.IndexStart * sizeof(std::uint32_t)),
                             static_cast<GLint>(part.BaseVertex));
    ++s_DrawCount;
}

void SetView(RenderTarget& target, const Matrix4x4& viewProjection, Vector3 position)
{
    target.Activate();
    const Vector2 size = target.Size();
    ShaderValues& globals = ShaderValues::Globals();
    globals.Set(k_ViewProjection, viewProjection);
    globals.Set(k_ViewPosition, Vector4(position, 1));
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
        const std::vector<Camera*>& cameras = Camera::All();
        for (std::size_t i = 0; i < cameras.size(); ++i)
            Log::Guard([&] { Render(*cameras[i]); });
    }
    s_Queue.clear();
}

void Reset()
{
    s_Queue.clear();
    ShaderValues& globals = ShaderValues::Globals();
    globals.Clear();
    globals.Set("_MainLightDirection", Vector4(Normalized(Vector3(0.4f, 0.8f, -0.45f)), 0));
    globals.Set("_MainLightColor", Color(0.75f, 0.72f, 0.66f, 1));
    globals.Set("_AmbientColor", Color(0.36f, 0.38f, 0.44f, 1));
}

} // namespace Engine::Graphics
