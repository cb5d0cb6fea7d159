/*
 * Builds what one squad needs on the GPU and keeps it until Dispose. The constructor first makes
 * two textures with a texel for each slot, which culling fills and the draws read. CreateDraws
 * then prepares the draw calls for meshes, outline, selection quad, imposter and attachments, and
 * ties them to those textures through value blocks. CreateArguments comes last, because it reads
 * the geometry of the draw calls to fill the indirect argument buffers.
 */
#include "crowd/rendering/FSquadData.h"

#include "engine/core/Format.h"

namespace Stanlo::Crowd::Rendering
{

using namespace Engine;
using namespace Core::GPU;
using Animation::IsLive;

namespace
{

constexpr std::uint32_t k_MaxTextureSide = 2048;
constexpr std::int32_t k_InstanceSlices = 3;
constexpr Vector4 k_SelQuadScaleOffset{1, 0.2f, 0, 0};
// The selection quad has no mesh to take a count from, so its command is fixed here.
constexpr DrawCommand k_CircleCommand{.IndexCount = 6};

const PropertyId k_AnimationTexture = "_Animation_Texture";
const PropertyId k_ScaleOffset = "_Scale_Offset";

/// One texel for each slot, row by row.
std::shared_ptr<TextureArray> MakeSlotTexture(std::uint32_t slots, std::int32_t slices, TextureFormat format)
{
    // Rounds up: 5000 slots give 7047 / 2048 = 3 rows of 2048 texels, while 300 slots give one row
    // of 300. With both sides capped, a slice holds at most 4,194,304 slots.
    const std::uint32_t rows = (slots + k_MaxTextureSide - 1) / k_MaxTextureSide;
    const Int2 size(std::min(slots, k_MaxTextureSide), std::min(rows, k_MaxTextureSide));
    auto texture = std::make_shared<TextureArray>(size, slices, format);
    // Each texel belongs to one slot, and smoother filtering would blend the data of neighbours.
    texture->SetFilter(FilterMode::Point);
    return texture;
}

// Works on a clone, so that the keyword and the scale do not reach the source material, which
// other users may share.
std::shared_ptr<Material> CrowdCopy(const Material* material, float scale)
{
    if (material == nullptr)
        throw ArgumentNullException("A material of the unit is missing.");
    std::shared_ptr<Material> copy = material->Clone();
    copy->SetKeyword("_ENABLE_CROWD", true);
    copy->Values().Set(k_ScaleOffset, Vector4(scale, 0, 0, 0));
    return copy;
}

/// Draws nothing for a missing mesh.
DrawCommand CommandFor(const std::shared_ptr<Mesh>& mesh, std::int32_t subMesh)
{
    if (!IsLive(mesh))
        return {};
    const std::vector<SubMesh>& parts = mesh->Data().SubMeshes;
    const SubMesh part = parts[CheckIndex(subMesh, parts.size())];
    return {.IndexCount = part.IndexCount, .IndexStart = part.IndexStart, .BaseVertex = part.BaseVertex};
}

} // namespace

// Members are initialised in the order of their declaration, so the resource and both LOD counts
// must stay declared before the textures, whose slices depend on them. Three mesh levels and an
// imposter give 4 * 2 + 1 = 9 slices of m_LodsIndicsRT. A null resource is caught by the Deref for
// m_MeshLodCount.
FSquadData::FSquadData(std::shared_ptr<const MassRender::RenderResource> resource, const Material& outlineMaterial,
                       const Material& selQuadMaterial, std::uint32_t start, std::uint32_t count)
    : m_Resource(std::move(resource)),
      m_MeshLodCount(Deref(m_Resource, "render resource").MeshLODsCount()),
      m_ImposterLODCount(IsLive(m_Resource->ImposterMesh()) && IsLive(m_Resource->ImposterMaterial()) ? 1 : 0),
      m_CacheStart(start),
      m_ElementsCount(count),
      m_UploadedCount(count),
      m_InstancesRT(MakeSlotTexture(count, k_InstanceSlices, TextureFormat::RgbaFloat)),
      m_LodsIndicsRT(MakeSlotTexture(count, GetLODCount() * 2 + 1, TextureFormat::RFloat))
{
    // Each sub-mesh needs a material to be drawn with. Surplus materials pass.
    if (std::ssize(m_Resource->Materials()) < m_Resource->SubmeshesCountPerLOD())
    {
        throw ArgumentException(Format("The unit has {0} materials for {1} sub-meshes.", m_Resource->Materials().size(),
                                       m_Resource->SubmeshesCountPerLOD()));
    }
    CreateDraws(outlineMaterial, selQuadMaterial);
    CreateArguments();
}

void FSquadData::SetLOD(std::int32_t value)
{
    DebugLODValue = value;
    ShaderValues::Globals().Set("_ForceLODValue", value);
}

// AMassProxy::Dispose calls this and the destructor calls it again, so each step has to bear a
// second call. The draw calls still point at the textures afterwards and must not be used any
// more.
void FSquadData::Dispose()
{
    m_NormDrawArgsBuffer->Dispose();
    m_SelDrawArgsBuffer->Dispose();
    m_SelCirleArgBuffer->Dispose();
    m_CullingKernelIndirect->Dispose();
    m_InstancesRT->DestroyNow();
    m_LodsIndicsRT->DestroyNow();
}

// The count is that of the mesh levels, without the imposter. Its name is a parameter because
// attachments read it under another one.
std::shared_ptr<ShaderValues> FSquadData::MakeBlock(PropertyId lodCountName) const
{
    auto block = std::make_shared<ShaderValues>();
    block->Set("_VisInstanceDataT", m_InstancesRT);
    block->Set("_LodsIndicsRT", m_LodsIndicsRT);
    block->Set(lodCountName, m_MeshLodCount);
    return block;
}

void FSquadData::CreateDraws(const Material& outlineMaterial, const Material& selQuadMaterial)
{
    const MassRender::RenderResource& unit = *m_Resource;
    // One block for the unit's meshes, the outline and the quad: a value set in it reaches all
    // three.
    const std::shared_ptr<ShaderValues> block = MakeBlock("_MeshLODsCount");

    std::shared_ptr<Texture> animation;
    for (const std::shared_ptr<Material>& material : unit.Materials())
    {
        m_NormalRenderParams.push_back(
            {.Geometry = unit.Mesh(), .Surface = CrowdCopy(material.get(), unit.Scale()), .Values = block});
        // Keeps the first animation texture found. CrowdCopy above has already thrown if the
        // material is null.
        if (!animation)
            animation = material->Values().Get<std::shared_ptr<Texture>>(k_AnimationTexture).value_or(nullptr);
    }

    m_OutlineRenderParams = {
        .Geometry = unit.Mesh(), .Surface = CrowdCopy(&outlineMaterial, unit.Scale()), .Values = block};
    // The outline material is not the unit's own, so its copy is given the unit's animation here.
    m_OutlineRenderParams.Surface->Values().Set(k_AnimationTexture, animation);
    m_SelQuadRenderParams = {.Surface = selQuadMaterial.Clone(), .Values = block};
    m_SelQuadRenderParams.Surface->Values().Set(k_ScaleOffset, k_SelQuadScaleOffset);

    if (m_ImposterLODCount > 0)
    {
        // The imposter's scale is set in a block and not on its material, and in the shared block
        // it would reach the other draws too.
        const std::shared_ptr<ShaderValues> own = MakeBlock("_MeshLODsCount");
        own->Set(k_ScaleOffset, Vector4(unit.Scale(), 0, 0, 0));
        m_ImposterParams = {
            .Geometry = unit.ImposterMesh(), .Surface = unit.ImposterMaterial()->Clone(), .Values = own};
    }
    for (const Animation::Attachment& attachment : unit.Attachments())
    {
        m_AttRenderParams.push_back({.Geometry = attachment.m_Mesh,
                                     .Surface = CrowdCopy(attachment.m_Material.get(), unit.Scale()),
                                     .Values = MakeBlock("_LODsCount")});
    }
}

// Lists the commands sub-mesh by sub-mesh with the levels of each side by side, then the imposter,
// then each attachment.
void FSquadData::CreateArguments()
{
    const std::int32_t slots = m_Resource->SubmeshesCountPerLOD();
    std::vector<DrawCommand> commands;
    for (std::int32_t slot = 0; slot < slots; ++slot)
    {
        // The mesh itself is ordered level by level, so the index is transposed. With 2 sub-meshes
        // and 3 levels, sub-mesh 1 at level 0 is mesh part 1 but command 3.
        for (std::int32_t lod = 0; lod < m_MeshLodCount; ++lod)
            commands.push_back(CommandFor(m_Resource->Mesh(), lod * slots + slot));
    }
    // Without an imposter no gap is left: in that example attachments start at command 6, and with
    // one at 7.
    if (m_ImposterLODCount > 0)
        commands.push_back(CommandFor(m_ImposterParams.Geometry, 0));
    // An attachment has a single mesh, so the same command is repeated for each mesh level.
    for (const DrawCall& attachment : m_AttRenderParams)
        commands.insert(commands.end(), m_MeshLodCount, CommandFor(attachment.Geometry, 0));

    m_NormDrawArgsBuffer = std::make_unique<DrawArgBuffer>(commands, "normal render cmd");
    // Starts from the same commands, but needs its own buffer because the copy kernel writes the
    // two separately.
    m_SelDrawArgsBuffer = std::make_unique<DrawArgBuffer>(commands, "selection render cmd");
    m_SelCirleArgBuffer = std::make_unique<DrawArgBuffer>(std::span(&k_CircleCommand, 1), "Selection Circle");

    // Rounds up so that the last, partly filled group also runs: 300 units give 427 / 128 = 3
    // groups.
    const std::array<std::uint32_t, 3> groups = {(m_ElementsCount + CULL_THREADS - 1) / CULL_THREADS, 1, 1};
    m_CullingKernelIndirect = std::make_unique<IndirectArgBuffer>(groups);
}

} // namespace Stanlo::Crowd::Rendering
