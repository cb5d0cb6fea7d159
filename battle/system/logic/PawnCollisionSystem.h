#pragma once

#include "battle/system/logic/BattleLogicSystemBase.h"

namespace Brn::Core::Battle
{

/// Pushes each collidable pawn out of the pawns of the snapshot that it overlaps, on the ground plane, by the average
/// of its contacts. A pawn works out only its own half of each pair, so the order of the pawns does not matter.
class PawnCollisionSystem final : public BattleLogicSystemBase
{
public:
    static constexpr float K_mu_static = 0.21f;
    static constexpr float K_mu_kinematic = 0.5f;

    using BattleLogicSystemBase::BattleLogicSystemBase;

    /// One pair: pawn 0 moved from `pos0` to `posred0`, and pawn 1 likewise. If they now overlap, it adds the
    /// correction of pawn 0 to `totalDx` and counts the contact.
    static void Collide(Vector3 pos0, Vector3 pos1, Vector3 posred0, Vector3 posred1, float invMass0, float invMass1,
                        float radius0, float radius1, Vector3& totalDx, std::int32_t& neighborCount);

    [[nodiscard]] static Int2 ToGridSpace(Vector3 pos, std::int32_t GridWidth2, std::int32_t GridHeight2, float Scale);

private:
    void RunJob() override;

    PawnQuery<LPawnData_Setting, UTransform, LPawnCollisionIndex, LPawnData_Position> m_PawnQuery{Entities()};
};

/// Sums up one pawn's contacts.
struct CollisionDetection
{
    void Execute(Entity entity, const CommonSettingData& commonSettingData, const LPawnData_Position& pawnDataPosition);

    Entity selfEntity;
    Vector3 selfLastPos{};
    Vector3 selfPos{};
    float selfInvMass = 1;
    float selfRadius = 0;
    Vector3 Delta{};
    std::int32_t NeighbourCount = 0;
};

} // namespace Brn::Core::Battle
