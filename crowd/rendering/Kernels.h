/*
 * Ties C++ members to the named parameters of the crowd's compute shaders, so that the proxies can
 * assign buffers and numbers without spelling out shader names. Each kernel is a struct whose
 * members register with it by name as it is constructed. Parameters that two kernels share sit in
 * a base struct, which lets code such as AssignCulling work on either culling kernel. The record
 * types come from Records.h, whose layout has to stay equal to that of the shaders.
 */
#pragma once

#include "crowd/animation/BakeData.h"
#include "crowd/gpu/ShaderParams.h"
#include "crowd/rendering/Records.h"

// The crowd's compute kernels and their parameters. docs/crowd-shaders.md says what each computes.
namespace Stanlo::Crowd::Rendering
{

namespace GPU = Core::GPU;

/// The parameters of both culling kernels.
struct CullingKernel : GPU::Kernel
{
    // The entry name is the same for both culling kernels; the shader path alone tells them apart.
    explicit CullingKernel(std::string_view shaderPath) : Kernel("_cull_", shaderPath) {}

    GPU::ShaderParam_Buffer<Actor> TotalCache_RW{*this, "_TotalCache_RW"};
    GPU::ShaderParam_Buffer<std::uint32_t> VisCounter_RW{*this, "_VisCounterBuffer_RW"};
    GPU::ShaderParam_Texture InstancedDataVol_Float4_RW{*this, "_InstancedRTVol_RW"};
    GPU::ShaderParam_Texture LODIndicsVol_Float4_RW{*this, "_LODIndicsVol_RW"};
    GPU::ShaderParam_Buffer<Animation::BakeClipData> ClipData_RO{*this, "_ClipData_RO"};
    GPU::ShaderParam_Buffer<TransformData> Transforms_RO{*this, "_Transforms_RO"};
    GPU::ShaderParam_Buffer<Animation::ParsedDataAsset::MotionDesc> MotionsDesc_RO{*this, "_Motions_Desc_RO"};
    GPU::ShaderParam_Int CacheStart{*this, "_Start"};
    GPU::ShaderParam_Int ElementsCount{*this, "_Count"};
    GPU::ShaderParam_Int LODsCount{*this, "_LODsCount"};
    GPU::ShaderParam_Float BoundsRadius{*this, "_BoundsRadius"};
};

// An extra buffer proxy binds a further parameter to an instance of this kernel through
// BindKCulling, so the members here need not be all that it takes.
struct KCulling final : GPU::KernelBase<KCulling, CullingKernel>
{
    KCulling() : KernelBase("crowd.rendering/shaders/lod_culling") {}

    // MassProxy_ECS assigns -1 here, while MassProxy_GPU removes the value so that the shader's
    // global one shows through.
    GPU::ShaderParam_Int ForceLOD{*this, "_ForceLODValue"};
    GPU::ShaderParam_Int ClipCount{*this, "_ClipCount"};
};

// Adds no parameters, so the caller has no forced LOD or clip count to assign when this kernel is
// chosen.
struct KCulling_BVH final : GPU::KernelBase<KCulling_BVH, CullingKernel>
{
    KCulling_BVH() : KernelBase("crowd.rendering/shaders/bvh_culling") {}
};

struct KCopyToMainIndirect final : GPU::KernelBase<KCopyToMainIndirect>
{
    KCopyToMainIndirect() : KernelBase("CopyToMainIndirect", "crowd.rendering/shaders/copy_to_Indirect") {}

    GPU::ShaderParam_Buffer<std::uint32_t> VisCounter_RW{*this, "_VisCounterBuffer_RW"};
    GPU::ShaderParam_Buffer<std::uint32_t> NormalIndirect_RW{*this, "_DrawArgBuffer_RW"};
    GPU::ShaderParam_Buffer<std::uint32_t> SelIndirect_RW{*this, "_SelDrawArgBuffer_RW"};
    GPU::ShaderParam_Buffer<std::uint32_t> SelCircleIndirect_RW{*this, "_SelCirclArgBuffer_RW"};
    // MassRender::Render steps through its draw commands by the same quantities: submeshes and
    // attachments by mesh LODs, and the imposter by its own LODs.
    GPU::ShaderParam_Int SubMeshesCount{*this, "_SubMeshesCount"};
    GPU::ShaderParam_Int AttachmentsCount{*this, "_AttachmentsCount"};
    GPU::ShaderParam_Int MeshLODsCount{*this, "_MeshLODsCount"};
    GPU::ShaderParam_Int ImposterLodCount{*this, "_ImposterLodCount"};
};

/// The parameters of both spawn kernels.
struct SpawnKernel : GPU::Kernel
{
    // Takes the entry name instead of a path, the reverse of CullingKernel, because both spawn
    // kernels live in one shader.
    explicit SpawnKernel(std::string name) : Kernel(std::move(name), "crowd.rendering/shaders/spawn") {}

    GPU::ShaderParam_Buffer<Actor> InitialData_RO{*this, "_InitialData_RO"};
    GPU::ShaderParam_Buffer<Actor> TotalCache_RW{*this, "_TotalCache_RW"};
    GPU::ShaderParam_Int Start{*this, "_Start"};
    GPU::ShaderParam_Int Count{*this, "_Count"};
};

struct KSpawnGPU final : GPU::KernelBase<KSpawnGPU, SpawnKernel>
{
    KSpawnGPU() : KernelBase("SpawnGPU") {}

    // The start poses are read from this buffer and land in TransformsData_RW, so both have to be
    // assigned before the kernel is handed to Spawn.
    GPU::ShaderParam_Buffer<TransformData> TransformsData_RO{*this, "_InitialTransforms_RO"};
    GPU::ShaderParam_Buffer<TransformData> TransformsData_RW{*this, "_Transforms_RW"};
};

// Needs no transform buffers, as MassProxy_ECS uploads the poses from the CPU.
struct KSpawnECS final : GPU::KernelBase<KSpawnECS, SpawnKernel>
{
    KSpawnECS() : KernelBase("SpawnECS") {}
};

inline constexpr std::string_view k_SelectShader = "crowd.rendering/shaders/select";

struct KSelection final : GPU::KernelBase<KSelection>
{
    KSelection() : KernelBase("SetSelectFlag", k_SelectShader) {}

    GPU::ShaderParam_Buffer<TransformData> Transforms_RW{*this, "_Transforms_RW"};
    GPU::ShaderParam_Buffer<std::uint32_t> Results_RW{*this, "_Results_RW"};
    GPU::ShaderParam_Int MaxCount{*this, "_MaxCount"};
};

struct KSelectSingle final : GPU::KernelBase<KSelectSingle>
{
    KSelectSingle() : KernelBase("_selectSingle_", k_SelectShader) {}

    GPU::ShaderParam_Buffer<Actor> ActorData_RW{*this, "_ActorsData_RW"};
    // Uses the same shader name as SelVolumnParam below, here for a single vector and there for
    // several.
    GPU::ShaderParam_Vec4f SingleCircleParam{*this, "_SelPlanes"};
};

struct KSelect_selectRange_ final : GPU::KernelBase<KSelect_selectRange_>
{
    KSelect_selectRange_() : KernelBase("_selectRange_", k_SelectShader) {}

    GPU::ShaderParam_Buffer<Actor> ActorData_RW{*this, "_ActorsData_RW"};
    GPU::ShaderParam_Vec4fs SelVolumnParam{*this, "_SelPlanes"};
};

} // namespace Stanlo::Crowd::Rendering
