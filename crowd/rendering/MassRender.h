#pragma once

#include "crowd/animation/Helper.h"
#include "crowd/gpu/Buffers.h"

#include <map>

namespace Stanlo::Crowd::Rendering
{

class FSquadData;

/// Keeps the GPU resources of each unit type, and queues the squads' draws.
class MassRender
{
public:
    static constexpr std::int32_t MaxLodcountSupported = 5;

    /// What all squads of one unit type share.
    class RenderResource
    {
    public:
        using ClipBuffer = Core::GPU::DeviceBuffer<Animation::BakeClipData>;
        using MotionBuffer = Core::GPU::DeviceBuffer<Animation::ParsedDataAsset::MotionDesc>;

        explicit RenderResource(const Animation::CrowdUnitAsset& unit);

        [[nodiscard]] const std::shared_ptr<Engine::Mesh>& Mesh() const { return m_Model.Mesh; }
        [[nodiscard]] std::span<const std::shared_ptr<Engine::Material>> Materials() const { return m_Model.Materials; }
        [[nodiscard]] const std::shared_ptr<Engine::Mesh>& ImposterMesh() const { return m_ImposterMesh; }
        [[nodiscard]] const std::shared_ptr<Engine::Material>& ImposterMaterial() const { return m_ImposterMaterial; }
        [[nodiscard]] std::span<const Animation::Attachment> Attachments() const { return m_Attachments; }
        [[nodiscard]] std::int32_t MeshLODsCount() const { return m_LodsCount; }
        [[nodiscard]] std::int32_t SubmeshesCountPerLOD() const { return m_SubmeshesCountPerLOD; }
        [[nodiscard]] std::int32_t ClipCount() const { return m_ClipCount; }
        [[nodiscard]] const ClipBuffer& ClipsData() const { return m_ClipsData; }
        [[nodiscard]] const MotionBuffer& Motions() const { return m_Motions; }
        [[nodiscard]] float Scale() const { return m_Scale; }

        /// Of a sphere around a unit's position that holds it, at instance scale 1.
        [[nodiscard]] float BoundsRadius() const { return m_BoundsRadius; }

        void Dispose();

    private:
        Animation::Helper::SharedModel m_Model;
        std::shared_ptr<Engine::Mesh> m_ImposterMesh;
        std::shared_ptr<Engine::Material> m_ImposterMaterial;
        std::int32_t m_LodsCount;
        std::int32_t m_SubmeshesCountPerLOD;
        std::int32_t m_ClipCount;
        ClipBuffer m_ClipsData;
        MotionBuffer m_Motions;
        float m_Scale;
        float m_BoundsRadius = 0;
        std::vector<Animation::Attachment> m_Attachments;
    };

    MassRender();
    ~MassRender() { Dispose(); }

    /// Made on first use. Null for a missing unit.
    [[nodiscard]] std::shared_ptr<RenderResource> GetRenderResource(
        const std::shared_ptr<Animation::CrowdUnitAsset>& unit);

    /// Queues the squad's draws for this frame's cameras, passing over any mesh that is missing.
    void Render(Engine::CommandBuffer& cmdBuffer, const FSquadData& crowd) const;

    [[nodiscard]] const std::shared_ptr<Engine::Mesh>& SelectionQuadMesh() const { return m_SelectionQuadMesh; }
    void Dispose();

private:
    std::map<std::shared_ptr<Animation::CrowdUnitAsset>, std::shared_ptr<RenderResource>> m_RenderElements;
    std::shared_ptr<Engine::Mesh> m_SelectionQuadMesh;
};

} // namespace Stanlo::Crowd::Rendering
