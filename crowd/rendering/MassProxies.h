#pragma once

#include "crowd/rendering/AMassProxy.h"

// The proxy of each render mode. AMassProxy::Init makes them.
namespace Stanlo::Crowd::Rendering
{

/// The CPU uploads the poses of the live units in every frame.
class MassProxy_ECS final : public AMassProxy
{
public:
    explicit MassProxy_ECS(std::int32_t maxCount);

    [[nodiscard]] std::span<TransformData> BeginUploadTranforms(std::int32_t start, std::int32_t count) override;
    void EndUploadTranforms(std::int32_t count) override;
    void SpawnActors(std::uint32_t start_idx, std::span<const Actor> actors,
                     std::span<const TransformData> transforms) override;
    [[nodiscard]] const GPU::AGPUBuffer<TransformData>& GetTransforms() const override { return m_UploadTarget; }
    void AssignGpuBufferProxy(Engine::CommandBuffer& cmdBuffer) const;
    void Dispose() override;

private:
    void InitGpuBufferProxy(std::int32_t maxCount) override;
    void SetGlobals() const override;
    [[nodiscard]] const CullingKernel& PrepareCulling(Engine::CommandBuffer& cmdBuffer,
                                                      const FSquadData& squad) override;

    GPU::DynamicBuffer<TransformData> m_UploadTarget;
    const std::unique_ptr<KSpawnECS> m_SpawnKernel = KSpawnECS::CreateRequired();
};

/// The poses stay on the GPU, where the units were spawned or where kernels put them.
class MassProxy_GPU : public AMassProxy
{
public:
    explicit MassProxy_GPU(std::int32_t maxCount) : MassProxy_GPU(maxCount, ERenderMode::E_GPULinear) {}

    void SpawnActors(std::uint32_t start_idx, std::span<const Actor> actors,
                     std::span<const TransformData> transforms) override;
    [[nodiscard]] const GPU::AGPUBuffer<TransformData>& GetTransforms() const override { return m_Transforms; }
    void Dispose() override;

protected:
    MassProxy_GPU(std::int32_t maxCount, ERenderMode mode);
    [[nodiscard]] const CullingKernel& PrepareCulling(Engine::CommandBuffer& cmdBuffer,
                                                      const FSquadData& squad) override;

private:
    GPU::DeviceBuffer<TransformData> m_Transforms;
    const std::unique_ptr<KSpawnGPU> m_SpawnKernel = KSpawnGPU::CreateRequired();
};

/// The same, with a second culling kernel that SetEnableBVHCulling selects.
class MassProxy_BVH final : public MassProxy_GPU
{
public:
    explicit MassProxy_BVH(std::int32_t maxCount) : MassProxy_GPU(maxCount, ERenderMode::E_GPUBVH) {}

private:
    [[nodiscard]] const CullingKernel& PrepareCulling(Engine::CommandBuffer& cmdBuffer,
                                                      const FSquadData& squad) override;

    const std::unique_ptr<KCulling_BVH> m_CullingBVHKernel = KCulling_BVH::CreateRequired();
};

} // namespace Stanlo::Crowd::Rendering
