/*
 * Builds the GPU resources of a unit type once, shares them between squads, and queues indirect
 * draws from a squad's argument buffer. GetRenderResource caches by asset pointer, and the
 * resource it returns supplies the submesh count that Render walks by. Dispose releases the
 * buffers of every cached resource and also runs from the destructor.
 */
#include "crowd/rendering/MassRender.h"

#include "crowd/rendering/FSquadData.h"
#include "crowd/utils/Geometry.h"

#include <algorithm>

namespace Stanlo::Crowd::Rendering
{

using namespace Engine;
using Animation::IsLive;

namespace
{

constexpr float k_SelectionQuadSize = 3;
constexpr float k_PoseReach = 1.75f; ///< How much farther than its rest pose an animated unit is taken to reach.

// Distance from the mesh origin to its farthest vertex, since the bounding sphere is centred on
// the unit's position. A vertex at (3, 4, 0) gives 5; a null or empty mesh gives 0.
float Reach(const std::shared_ptr<Mesh>& mesh)
{
    float reach = 0;
    if (mesh)
    {
        for (const Vector3 position : mesh->Data().Positions)
            reach = std::max(reach, glm::length(position));
    }
    return reach;
}

} // namespace

MassRender::RenderResource::RenderResource(const Animation::CrowdUnitAsset& unit)
    : m_ImposterMesh(unit.m_ImposterMesh),
      m_ImposterMaterial(unit.m_ImposterMaterial),
      m_LodsCount(std::clamp(unit.m_LodsCount, 0, MaxLodcountSupported)),
      m_SubmeshesCountPerLOD(std::max(unit.m_SubmeshesPerLod, 0)),
      m_ClipCount(unit.m_ClipCount),
      m_ClipsData(unit.m_Clips, "Clips Data", false),
      m_Motions(unit.m_Motions, "motions", false),
      m_Scale(unit.m_Scale)
{
    // Attachments are taken only along with a live template; without one the imposter alone
    // decides the bounds.
    if (IsLive(unit.m_Template))
    {
        m_Model = Animation::Helper::GetSharedModel(*unit.m_Template);
        if (IsLive(unit.m_Attachments))
            m_Attachments = unit.m_Attachments->m_Data;
    }

    float reach = std::max(Reach(m_Model.Mesh), Reach(m_ImposterMesh));
    for (const Animation::Attachment& attachment : m_Attachments)
        reach = std::max(reach, Reach(attachment.m_Mesh));
    // A negative scale must not give a negative radius: a reach of 2 at scale -1 gives 2 * 1.75 *
    // 1 = 3.5.
    m_BoundsRadius = reach * k_PoseReach * std::abs(m_Scale);
}

void MassRender::RenderResource::Dispose()
{
    m_Motions.Dispose();
    m_ClipsData.Dispose();
}

MassRender::MassRender() : m_SelectionQuadMesh(Core::Utilities::CreateQuadMesh(k_SelectionQuadSize)) {}

std::shared_ptr<MassRender::RenderResource> MassRender::GetRenderResource(
    const std::shared_ptr<Animation::CrowdUnitAsset>& unit)
{
    if (!IsLive(unit))
        return nullptr;
    // Keyed by pointer, so two assets with equal contents get separate resources. The key also
    // keeps the asset alive until Dispose.
    if (const auto found = m_RenderElements.find(unit); found != m_RenderElements.end())
        return found->second;
    return m_RenderElements.emplace(unit, std::make_shared<RenderResource>(*unit)).first->second;
}

void MassRender::Render(CommandBuffer&, const FSquadData& crowd) const
{
    // The commands are laid out in this order, and a missing mesh keeps its place.
    std::size_t next = 0;
    const auto draw = [&](const DrawCall& call, std::size_t commands) {
        if (IsLive(call.Geometry))
            Graphics::DrawIndirect(call, crowd.m_NormDrawArgsBuffer->GetBuffer(), next, commands);
        // Advances even when nothing was drawn. With 2 submeshes, 3 mesh LODs, 1 imposter LOD and
        // 1 attachment, the draws start at commands 0, 3, 6 and 7.
        next += commands;
    };
    for (std::int32_t slot = 0; slot < crowd.m_Resource->SubmeshesCountPerLOD(); ++slot)
        draw(crowd.m_NormalRenderParams[slot], crowd.m_MeshLodCount);
    draw(crowd.m_ImposterParams, crowd.m_ImposterLODCount);
    for (const DrawCall& attachment : crowd.m_AttRenderParams)
        draw(attachment, crowd.m_MeshLodCount);
}

void MassRender::Dispose()
{
    m_SelectionQuadMesh->DestroyNow();
    // Whoever still holds a resource pointer keeps the object, but with its buffers disposed.
    for (const auto& [unit, resource] : m_RenderElements)
        resource->Dispose();
    m_RenderElements.clear();
}

} // namespace Stanlo::Crowd::Rendering
