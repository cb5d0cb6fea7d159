/*
 * Gives each render mode its way of getting poses to the GPU and of preparing a squad for culling.
 * MassProxy_ECS writes poses from the CPU, at spawn and through the upload calls, while
 * MassProxy_GPU passes them once to its spawn kernel. MassProxy_BVH builds on the latter and swaps
 * the culling kernel when enabled. PrepareCulling assigns a squad's parameters and returns the
 * kernel that they were assigned to, so the two always match.
 */
#include "crowd/rendering/MassProxies.h"

#include "engine/graphics/Camera.h"

#include <algorithm>

namespace Stanlo::Crowd::Rendering
{

using namespace Engine;

namespace
{

const PropertyId k_CameraPosition = "_CameraPosition";

} // namespace

MassProxy_ECS::MassProxy_ECS(std::int32_t maxCount)
    : AMassProxy(maxCount, ERenderMode::E_ECS), m_UploadTarget(maxCount, "Total Transforms", true)
{
}

// Opens a window of `count` records from slot `start`. EndUploadTranforms closes it, so the calls
// go in pairs.
std::span<TransformData> MassProxy_ECS::BeginUploadTranforms(std::int32_t start, std::int32_t count)
{
    return m_UploadTarget.BeginWrite(start, count);
}

void MassProxy_ECS::EndUploadTranforms(std::int32_t count)
{
    m_UploadTarget.EndWrite(count);
}

void MassProxy_ECS::SpawnActors(std::uint32_t start_idx, std::span<const Actor> actors,
                                std::span<const TransformData> transforms)
{
    Spawn(*m_SpawnKernel, start_idx, actors, transforms.size());
    const auto count = static_cast<std::int32_t>(transforms.size());
    // Poses bypass the spawn kernel and go through the upload window. With start_idx 100 and 50
    // transforms they fill slots 100 to 149.
    std::ranges::copy(transforms, BeginUploadTranforms(static_cast<std::int32_t>(start_idx), count).begin());
    EndUploadTranforms(count);
}

void MassProxy_ECS::AssignGpuBufferProxy(CommandBuffer& cmdBuffer) const
{
    for (const std::shared_ptr<I_AGPUBufferPorxy>& extra : m_GpuBufferProxyArray)
        extra->Assign(cmdBuffer);
}

void MassProxy_ECS::Dispose()
{
    m_UploadTarget.Dispose();
    AMassProxy::Dispose();
}

void MassProxy_ECS::InitGpuBufferProxy(std::int32_t maxCount)
{
    AMassProxy::InitGpuBufferProxy(maxCount);
    // Binding takes each extra's BufferName as it stands now, so SetBufferName has to come before
    // this.
    for (const std::shared_ptr<I_AGPUBufferPorxy>& extra : m_GpuBufferProxyArray)
        extra->BindKCulling(m_CullingKernel);
}

void MassProxy_ECS::SetGlobals() const
{
    AMassProxy::SetGlobals();
    // Without a main camera this leaves the global as it was.
    if (const Handle<Camera> camera = Camera::Main())
        ShaderValues::Globals().Set(k_CameraPosition, Vector4(camera->GetTransform().Position(), 0));
}

const CullingKernel& MassProxy_ECS::PrepareCulling(CommandBuffer& cmdBuffer, const FSquadData& squad)
{
    // Passes the uploaded count, not m_ElementsCount, because the CPU uploads poses for live units
    // only.
    AssignCulling(cmdBuffer, *m_CullingKernel, squad, squad.m_UploadedCount);
    // This value stays on the shared shader after the call, which is why
    // MassProxy_GPU::PrepareCulling removes it.
    m_CullingKernel->ForceLOD.Assign(cmdBuffer, -1);
    m_CullingKernel->ClipCount.Assign(cmdBuffer, squad.m_Resource->ClipCount());
    AssignGpuBufferProxy(cmdBuffer);
    return *m_CullingKernel;
}

MassProxy_GPU::MassProxy_GPU(std::int32_t maxCount, ERenderMode mode)
    : AMassProxy(maxCount, mode), m_Transforms(maxCount, "Total Transforms", false)
{
}

void MassProxy_GPU::SpawnActors(std::uint32_t start_idx, std::span<const Actor> actors,
                                std::span<const TransformData> transforms)
{
    // Lives only until this method returns, so it has to be assigned and used by Spawn within the
    // call.
    const GPU::DeviceBuffer<TransformData> initial(transforms, "actor_tranforms", false);
    m_SpawnKernel->TransformsData_RO.Assign(initial);
    m_SpawnKernel->TransformsData_RW.Assign(m_Transforms);
    Spawn(*m_SpawnKernel, start_idx, actors, transforms.size());
}

void MassProxy_GPU::Dispose()
{
    m_Transforms.Dispose();
    AMassProxy::Dispose();
}

const CullingKernel& MassProxy_GPU::PrepareCulling(CommandBuffer& cmdBuffer, const FSquadData& squad)
{
    // An E_ECS proxy may have left its -1 on the shared shader, where it would hide the global value.
    m_CullingKernel->Shader()->Values().Remove(m_CullingKernel->ForceLOD.ParamId());
    // No poses are uploaded per frame in this mode, so the squad's full element count is passed.
    AssignCulling(cmdBuffer, *m_CullingKernel, squad, squad.m_ElementsCount);
    m_CullingKernel->ClipCount.Assign(cmdBuffer, squad.m_Resource->ClipCount());
    return *m_CullingKernel;
}

const CullingKernel& MassProxy_BVH::PrepareCulling(CommandBuffer& cmdBuffer, const FSquadData& squad)
{
    // With BVH culling off, the linear kernel of the base class does the work, including its clip
    // count and forced LOD handling.
    if (!m_bEnableBVHCulling)
        return MassProxy_GPU::PrepareCulling(cmdBuffer, squad);
    AssignCulling(cmdBuffer, *m_CullingBVHKernel, squad, squad.m_ElementsCount);
    return *m_CullingBVHKernel;
}

} // namespace Stanlo::Crowd::Rendering
