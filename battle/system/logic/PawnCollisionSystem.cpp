/*
 * Separates overlapping pawns on the ground plane. For each pawn the job collects neighbours from
 * the snapshot's tree, CollisionDetection filters them and adds up the corrections that Collide
 * works out, and the job then applies their average. Neighbours are read from the snapshot and
 * only the pawn's own position is written, so the snapshot has to be taken after the pawns have
 * moved and before this system runs.
 */
#include "battle/system/logic/PawnCollisionSystem.h"

#include "battle/pawn/BattleRenderManager.h"
#include "battle/system/logic/LPawnSyncQuadTreeSystem.h"
#include "ecs/EcsUtils.h"

using namespace Engine;
using TqGame::Utils::ToVec3ByXZ;
using TqGame::Utils::XZ_float;

namespace Brn::Core::Battle
{
namespace
{

/// Half the side of the box that neighbours are looked for in.
constexpr float k_SearchRadii = 1.5f;

struct PawnCollisionJob
{
    void operator()(Entity pawn, LPawnData_Position& pose) const
    {
        CollisionDetection contacts{pawn, pose.LastPosition, pose.Position, 1, Radius};
        const Vector2 center = XZ_float(pose.LastPosition);
        // The box scales with the pawn's own radius: at a radius of 2 it reaches 3 units each way
        // from where the pawn began the frame. A neighbour is found by its centre, whatever its
        // own radius.
        const float reach = k_SearchRadii * Radius;
        Snapshot.ForEachInRange(Spatial::AABB2D::MinMax(center - reach, center + reach),
                                [&](const EntityGridInfo& row) {
                                    contacts.Execute(TqGame::TqEcs::EcsUtils::ToEntity(row.EntityGuid),
                                                     row.CommonSettingData, row.PawnDataPosition);
                                });
        // Without a contact there is nothing to average, and the division below would be by zero.
        if (contacts.NeighbourCount == 0)
            return;

        // Both positions move, so the push does not count as the pawn's own motion.
        const Vector3 push = contacts.Delta / static_cast<float>(contacts.NeighbourCount);
        pose.LastPosition += push;
        pose.Position += push;
    }

    const LPawnSyncQuadTreeSystem& Snapshot;
    float Radius;
};

} // namespace

void CollisionDetection::Execute(Entity entity, const CommonSettingData& commonSettingData,
                                 const LPawnData_Position& pawnDataPosition)
{
    // The snapshot holds the pawn itself too, which would otherwise count as a full overlap at
    // distance zero and water down the average.
    if (!entity || entity == selfEntity || commonSettingData.TypeID == 0)
        return;
    // Both inverse masses are 1 here, so each pawn of a pair takes half of the separation.
    PawnCollisionSystem::Collide(selfLastPos, pawnDataPosition.LastPosition, selfPos, pawnDataPosition.Position,
                                 selfInvMass, 1, selfRadius, commonSettingData.ColliderRadius, Delta, NeighbourCount);
}

// With two radii of 1 and centres 1.5 apart, the gap is -0.5. At equal masses the share is 0.5, so
// pawn 0 is pushed 0.25 away from pawn 1. The inverse masses must not both be zero.
void PawnCollisionSystem::Collide(Vector3 pos0, Vector3 pos1, Vector3 posred0, Vector3 posred1, float invMass0,
                                  float invMass1, float radius0, float radius1, Vector3& totalDx,
                                  std::int32_t& neighborCount)
{
    const Vector2 apart = XZ_float(posred0) - XZ_float(posred1);
    const float squared = glm::dot(apart, apart);
    const float distance = std::sqrt(squared);
    const float gap = distance - (radius0 + radius1);
    // Pawns that merely touch are no contact, and a NaN distance ends here too.
    if (!(gap < 0))
        return;

    const float share = invMass0 / (invMass0 + invMass1);
    // Coinciding centres give no direction to push in, so the normal is zero rather than the
    // result of a division by zero. The pair still counts as a contact.
    const Vector2 normal = squared > k_SmallestNormal ? apart / distance : Vector2(0);
    const Vector2 separation = -share * gap * normal;

    const Vector2 sliding =
        (XZ_float(posred0) + separation - XZ_float(pos0)) - (XZ_float(posred1) - separation - XZ_float(pos1));
    // Takes out the part along the normal, which leaves the sideways motion of pawn 0 relative to
    // pawn 1.
    Vector2 tangential = sliding - glm::dot(sliding, normal) * normal;
    // At a distance of 1.5, sliding below 0.315 is kept whole and anything longer is capped at
    // 0.75: a length of 1 shrinks to 0.75, while 0.5 stays as it is.
    if (const float length = glm::length(tangential); !(length < K_mu_static * distance))
        tangential *= Saturate(K_mu_kinematic * distance / length);

    // The sliding is added to, not resisted, which lets pawns that meet head-on slip past each other.
    totalDx += ToVec3ByXZ(separation + share * tangential);
    ++neighborCount;
}

// Rounds up, not down: at a scale of 2, an x of 2.3 becomes 4.6 and lands in cell 5.
Int2 PawnCollisionSystem::ToGridSpace(Vector3 pos, std::int32_t, std::int32_t, float Scale)
{
    return TqGame::Utils::ToInt2(glm::ceil(XZ_float(pos) * Scale));
}

void PawnCollisionSystem::RunJob()
{
    const CommonSettingMap& settings = BattleRenderManager::CommonEntitySettingMap();
    // The snapshot system has to exist in this same world.
    const LPawnSyncQuadTreeSystem& snapshot = *GetWorld().Find<LPawnSyncQuadTreeSystem>();
    m_PawnQuery.ForEachChunk([&](const QueryChunk& chunk) {
        const float radius = settings[chunk.Shared<LPawnData_Setting>().TypeID].ColliderRadius;
        chunk.ForEach<Entity, LPawnData_Position>(PawnCollisionJob{snapshot, radius});
    });
}

} // namespace Brn::Core::Battle
