#pragma once

#include "battle/system/logic/BattleLogicSystemBase.h"

namespace Brn::Core::Battle
{

/// Points each moving pawn at its destination, or at the current corner of its path.
class LPawnSeekSystem final : public BattleLogicSystemBase
{
public:
    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    void RunJob() override;

    PawnQuery<LPawnData_Destination, LPawnData_Position, LPawnData_AgentBody> m_FreeQuery{
        Entities(), Engine::Components<LPawnData_NavmeshPath, LPawnData_NavmeshPathPoint>()};
    PawnQuery<LPawnData_NavmeshPathPoint, LPawnData_NavmeshPath, LPawnData_Position, LPawnData_AgentBody> m_PathQuery{
        Entities()};
};

/// Plays knock-backs: it slides the pawn, and works out the height of its hop for the locomotion to add.
class LPawnRepulseSystem final : public BattleLogicSystemBase
{
public:
    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    void RunJob() override;

    PawnQuery<LPawnData_Position, LPawnRepulseData> mEntityQuery{Entities()};
};

/// Turns steering into velocity, position and facing, keeps pawns on the terrain, and stops them when they arrive.
class LPawnLocomotionSystem final : public BattleLogicSystemBase
{
public:
    /// A flyer's bob: radians a second, and units.
    static constexpr float FLY_FREQUENCY = 3;
    static constexpr float FLY_AMPLITUDE = 1.5f;

    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    template <typename... Ts>
    using MoverQuery = PawnQuery<LPawnData_Setting, LPawnData_Destination, LPawnPropertyData, LPawnData_Position,
                                 LOffsetPos, LPawnData_AgentBody, Ts...>;

    void RunJob() override;

    MoverQuery<LPawnRepulseData> mEntityQuery{Entities(),
                                              Engine::Components<LPawnData_NavmeshPath, LPawnData_NavmeshPathPoint>()};
    MoverQuery<LPawnData_NavmeshPath, LPawnData_NavmeshPathPoint> m_EntityPathQuery{Entities()};
};

} // namespace Brn::Core::Battle
