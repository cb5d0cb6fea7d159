/*
 * Hands the pawns to the renderer, as crowd records for their bodies and as instanced squares for
 * their shadows. For each squad, the first system narrows its query to that squad's pawns and
 * writes their records into the squad's part of the crowd proxy; when all squads are done, it
 * issues one update for the whole crowd. The shadow system builds a matrix per pawn and draws them
 * together, once a material has been set. Both give each chunk its own range of the output,
 * starting at its base index.
 */
#include "battle/system/view/RenderSystems.h"

#include "battle/pawn/BattleRenderManager.h"
#include "battle/state/BattleState.h"
#include "crowd/rendering/AMassProxy.h"
#include "engine/compute/CommandBuffer.h"
#include "engine/core/FrameLoop.h"
#include "engine/graphics/Graphics.h"

using namespace Engine;

namespace Brn::Core::Battle
{
namespace
{

using CrowdRecord = Stanlo::Crowd::Rendering::TransformData;

// The square is 3 units wide before the pawn's scale is applied.
constexpr float k_ShadowHalfSize = 1.5f;
// Keeps the flat square from lying in the same plane as the ground, where the two would flicker.
constexpr float k_ShadowLift = 0.1f;

// Shared by all instances of the system, while each builds its own mesh.
std::shared_ptr<Material> s_ShadowMaterial;

/// Writes one chunk's records, one after the other.
struct VMatchRenderDataJob
{
    void operator()(const UTransform& transform, const VPawnHitColor& hit, VPawnData_CurrentMotion motion,
                    const VPawnData_MotionState& ordered, VPawnData_Selected selected,
                    const LPawnPropertyData& property)
    {
        // The upload may be cut to the squad's capacity, so pawns beyond it get no record.
        if (Next >= Records.size())
            return;
        // The hit offset shifts only the drawn position and leaves the transform alone. Scale is
        // taken from x, so pawns are drawn with uniform scale. A motion that is over plays at
        // speed 1.
        Records[Next++] = {
            .position = transform.Position + hit.HitDirection * hit.HitOffset,
            .sel_motion_t = motion.GetValueWithSelected(selected.Selected),
            .forward = ForwardOf(transform.Rotation),
            .scale = transform.Scale.x * hit.HitScale,
            .customData0 = {hit.HitColor(), property.Alpha, 0, ordered.IsOver(GameTime) ? 1 : ordered.AnimationSpeed},
        };
    }

    std::span<CrowdRecord> Records;
    std::size_t Next;
    float GameTime;
};

std::shared_ptr<Mesh> MakeShadowMesh()
{
    MeshData square;
    square.Uv0 = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    // Maps texture coordinates from 0..1 to -1.5..1.5, so (1, 0) becomes the corner (1.5, 0,
    // -1.5).
    for (const Vector2 uv : square.Uv0)
        square.Positions.push_back(Vector3(uv.x * 2 - 1, 0, uv.y * 2 - 1) * k_ShadowHalfSize);
    square.Normals.assign(square.Positions.size(), k_Up);
    // The two triangles share the edge from 1 to 2 and wind the same way, so both face the same
    // side.
    square.Indices = {0, 1, 2, 2, 1, 3};
    return std::make_shared<Mesh>(square);
}

} // namespace

void VSyncRenderDataSystem::OnUpdate()
{
    const std::shared_ptr<AMassProxy> proxy = BattleDotsUtils::MassProxy();
    if (!proxy)
        return;
    for (const auto& list : *BattleDotsUtils::AllSquadList())
        UpdateSquadList(*list);

    // Issued after the loop, so that the update sees the records of all squads.
    const CommandBuffer::Pooled commands = CommandBuffer::Get();
    proxy->FrameUpdate(*commands);
    commands->ExecuteAsync();
}

void VSyncRenderDataSystem::UpdateSquadList(const SquadList& sList)
{
    AMassProxy& proxy = Deref(BattleDotsUtils::MassProxy(), "crowd proxy");
    const float gameTime = BattleDotsUtils::GameTime();
    for (const auto& squad : sList.ListCacheSquad())
    {
        if (!squad->fSquadData)
            continue;
        // The filter has to be set before the count, which is then that of this squad alone.
        m_PawnQuery.Only(squad->PawnShareData);
        const std::int32_t count = std::min(m_PawnQuery.Count(), squad->Capacity);
        // Stored before the check for zero, so a squad that has lost its last pawn does not keep
        // its old count.
        squad->fSquadData->m_UploadedCount = count;
        if (count == 0)
            continue;

        const auto records =
            proxy.BeginUploadTranforms(static_cast<std::int32_t>(squad->fSquadData->m_CacheStart), count);
        // Closes the upload however the block is left, even by an exception. Empty squads never
        // get here, so each begin has its end.
        const ScopeExit commit([&] { proxy.EndUploadTranforms(count); });
        m_PawnQuery.ForEachChunk([&](const QueryChunk& chunk) {
            chunk.ForEach<UTransform, VPawnHitColor, VPawnData_CurrentMotion, VPawnData_MotionState, VPawnData_Selected,
                          LPawnPropertyData>(
                VMatchRenderDataJob{records, static_cast<std::size_t>(chunk.BaseIndex()), gameTime});
        });
    }
}

BlobShadowRenderSystem::BlobShadowRenderSystem(World& world) : System(world), m_shadowMesh(MakeShadowMesh()) {}

void BlobShadowRenderSystem::SetUpShadowMaterial(std::shared_ptr<Material> material)
{
    // A null material is ignored, and the former one stays in use.
    if (!material)
        return;
    if (!Initialized())
        FrameLoop::OnShutdown().Add([] { s_ShadowMaterial.reset(); });
    s_ShadowMaterial = std::move(material);
}

const std::shared_ptr<Material>& BlobShadowRenderSystem::ShadowMaterial()
{
    return s_ShadowMaterial;
}

void BlobShadowRenderSystem::OnUpdate()
{
    if (!Initialized() || !BattleDotsUtils::BlobShadow)
        return;

    // Resized each frame to the exact number of pawns, so those that are gone leave no shadow
    // behind.
    m_Matrices.resize(m_EntityQuery.Count());
    m_EntityQuery.ForEachChunk([&](const QueryChunk& chunk) {
        auto matrix = m_Matrices.begin() + chunk.BaseIndex();
        chunk.ForEach<UTransform, LPawnData_Position>([&](const UTransform& transform, const LPawnData_Position& pose) {
            // Follows the drawn pawn sideways but takes its height from the ground, so the shadow
            // stays down while the pawn hops or flies.
            const Vector3 onGround(transform.Position.x, pose.GroundY + k_ShadowLift, transform.Position.z);
            *matrix++ = TRS(onGround, transform.Rotation, transform.Scale);
        });
    });
    Graphics::DrawInstanced({m_shadowMesh, s_ShadowMaterial}, m_Matrices);
}

} // namespace Brn::Core::Battle
