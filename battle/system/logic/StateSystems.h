#pragma once

#include "battle/event/BattleEvents.h"
#include "battle/system/logic/BattleLogicSystemBase.h"

namespace Brn::Core::Battle
{

/// Turns standing pawns toward their face targets, and ends each order when it is carried out.
class LPawnTurnToTargetSystem final : public BattleLogicSystemBase
{
public:
    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    void RunJob() override;

    PawnQuery<LPawnData_AgentBody, LPawnPropertyData, LPawnData_FaceTarget, LPawnData_Position> m_EntityQuery{
        Entities()};
};

/// Tells arrived, moving and idle pawns apart, and advances their waypoints.
class LPawnMoveStateSystem final : public BattleLogicSystemBase
{
public:
    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    void RunJob() override;

    PawnQuery<LPawnData_Position, LPawnData_Destination, LPawnPropertyData, LPawnData_AgentBody, LPawnData_PathPioint,
              LPawnData_MoveState>
        mEntityQuery{Entities()};
};

/// Reports a logic frame to the scripts: who has just come within 1 unit of the destination, then where everyone is.
/// Rows are in query order, and pawns beyond the battle's limit have none.
class LPawnUpdateStateSystem final : public BattleLogicSystemBase
{
public:
    explicit LPawnUpdateStateSystem(Engine::World& world);

private:
    void RunJob() override;
    void FillRows(std::span<BattleEntityPositionInfo> rows);
    void RaiseStateChanged(std::span<const BattleEntityPositionInfo> rows) const;

    PawnQuery<LPawnData_Setting, LPawnData_Destination, LPawnData_Position, UTransform, LPawnData_StateChange>
        mEntityQuery{Entities()};
    std::vector<E_BattleEntityStateChange> m_Flags; ///< By position row.
};

} // namespace Brn::Core::Battle
