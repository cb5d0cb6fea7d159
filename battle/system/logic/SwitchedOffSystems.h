#pragma once

#include "battle/state/HeightMap.h"
#include "battle/system/logic/BattleLogicSystemBase.h"

// An older way of moving and smoothing pawns. Its systems keep their places in the world's order but schedule nothing;
// a script's system may still run their jobs over a query.
namespace Brn::Core::Battle
{

/// Obsolete: LPawnLocomotionSystem has taken over.
class LPawnMoveSystem final : public BattleLogicSystemBase
{
public:
    /// Moves a pawn straight toward its destination at full speed, at the height of the texel under it.
    struct LPawnMoveSystem_Update
    {
        void operator()(LPawnData_Position& pose, LOffsetPos& step, const LPawnData_Destination& destination,
                        const LPawnPropertyData& property) const
        {
            const Vector3 way = (destination.Destination - pose.Position) * Vector3(1, 0, 1);
            const bool hasArrived = glm::length(way) <= destination.StopDisance;
            step.offsetPos = hasArrived ? Vector3(0) : DirectionOf(way) * property.Speed * FrameTime;
            pose.SetCurPosition(pose.Position + step.offsetPos);
            if (!hasArrived)
                pose.Position.y =
                    BattleDotsUtils::GetMapHeight(glm::floor(Vector2(pose.Position.x, pose.Position.z)) + 0.5f);
        }

        float FrameTime = 0;
    };

    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    void RunJob() override {}
};

class LCalculateSmoothMoveSystem final : public BattleLogicSystemBase
{
public:
    /// Gives a pawn that has moved the speed at which its picture catches up within one logic frame.
    struct LCalculateSmoothMoveSystem_Update
    {
        void operator()(LSmoothPosition& smooth, const LPawnData_Position& pose, const UTransform& transform) const
        {
            if (!pose.PosChanged())
                return;
            smooth.SmoothSkinPos = pose.Position;
            smooth.IsSmoothSkinPos = true;
            smooth.SmoothPosSpeed = glm::distance(pose.Position, transform.Position) / FrameTime;
        }

        float FrameTime = 0;
    };

    using BattleLogicSystemBase::BattleLogicSystemBase;

private:
    void RunJob() override {}
};

} // namespace Brn::Core::Battle
