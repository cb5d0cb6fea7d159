#pragma once

#include "crowd/rendering/MassRender.h"

namespace Stanlo::Crowd::Rendering
{

/// One squad's range of slots, and everything that culling and drawing it needs. All of that is built here, once.
class FSquadData
{
public:
    static constexpr std::uint32_t CULL_THREADS = 128;

    /// A unit with fewer materials or sub-meshes than it declares is an ArgumentException.
    FSquadData(std::shared_ptr<const MassRender::RenderResource> resource, const Engine::Material& outlineMaterial,
               const Engine::Material& selQuadMaterial, std::uint32_t start, std::uint32_t count);
    ~FSquadData() { Dispose(); }

    [[nodiscard]] std::int32_t GetLODCount() const { return m_MeshLodCount + m_ImposterLODCount; }
    [[nodiscard]] std::int32_t GetAttachmentsCount() const
    {
        return static_cast<std::int32_t>(m_AttRenderParams.size());
    }
    [[nodiscard]] std::uint32_t GetCacheStart() const { return m_CacheStart; }

    /// Forces a level on every squad, or with -1 on none. The E_ECS proxy does not heed it.
    void SetLOD(std::int32_t value);

    /// Nothing to do: selection travels in the transform records, and the proxy does the frame's work.
    void SetSelected(bool) {}
    void Update() {}

    void Dispose();

    const std::shared_ptr<const MassRender::RenderResource> m_Resource;
    const std::int32_t m_MeshLodCount;
    const std::int32_t m_ImposterLODCount; ///< 0 or 1.
    const std::uint32_t m_CacheStart;
    const std::uint32_t m_ElementsCount;
    std::uint32_t m_UploadedCount; ///< The records that are valid in this frame. More than fit count as all.
    std::int32_t DebugLODValue = 0;

    const std::shared_ptr<Engine::TextureArray> m_InstancesRT;  ///< The pose of each visible unit.
    const std::shared_ptr<Engine::TextureArray> m_LodsIndicsRT; ///< One list of units for each counter.

    std::vector<Engine::DrawCall> m_NormalRenderParams;
    std::vector<Engine::DrawCall> m_AttRenderParams;
    Engine::DrawCall m_ImposterParams;
    Engine::DrawCall m_OutlineRenderParams;
    Engine::DrawCall m_SelQuadRenderParams;

    std::unique_ptr<Core::GPU::DrawArgBuffer> m_NormDrawArgsBuffer;
    std::unique_ptr<Core::GPU::DrawArgBuffer> m_SelDrawArgsBuffer;
    std::unique_ptr<Core::GPU::DrawArgBuffer> m_SelCirleArgBuffer;
    std::unique_ptr<Core::GPU::IndirectArgBuffer> m_CullingKernelIndirect;

private:
    [[nodiscard]] std::shared_ptr<Engine::ShaderValues> MakeBlock(Engine::PropertyId lodCountName) const;
    void CreateDraws(const Engine::Material& outlineMaterial, const Engine::Material& selQuadMaterial);
    void CreateArguments();
};

} // namespace Stanlo::Crowd::Rendering
