#pragma once

#include "battle/pawn/PawnQuery.h"
#include "engine/entities/World.h"

// The systems that turn the logic state into poses, clips and tints, in every render frame.
namespace Brn::Core::Battle
{

/// Places each pawn between its previous and its current logic pose, by the clock's view progress.
class VSmoothSyncLogicTransformSystem final : public Engine::System
{
public:
    /// The view's half of the switched-off smoothing, which chases LSmoothPosition. It is never scheduled.
    struct VSyncLogicTransformSystem_Update
    {
        void operator()(UTransform& transform, const LSmoothPosition& smooth, const LPawnData_Position& pose) const
        {
            const float step = smooth.SmoothPosSpeed * DeltaTime;
            const Vector3 way = smooth.SmoothSkinPos - transform.Position;
            transform.Position = glm::length(way) <= step ? smooth.SmoothSkinPos : transform.Position + way * step;
            transform.Rotation = Slerp(pose.LastRotation, pose.Rotation, Progress);
        }

        float DeltaTime = 0;
        float Progress = 0;
    };

    using System::System;

private:
    void OnUpdate() override;

    PawnQuery<LPawnData_Position, UTransform, LSmoothPosition> mEntityQuery{Entities()};
};

/// Shows the clip that the scripts ordered while it lasts, and otherwise the run or the idle clip.
class VAnimationSystem final : public Engine::System
{
public:
    using System::System;

private:
    void OnUpdate() override;

    PawnQuery<LPawnData_Setting, VPawnData_MotionState, LPawnData_MoveState, VPawnData_CurrentMotion> mEntityQuery{
        Entities()};
};

/// Plays hit flashes: a tint that holds and fades, and a short squash and push along the hit.
class VHitColorUpdateSystem final : public Engine::System
{
public:
    using System::System;

private:
    void OnUpdate() override;

    PawnQuery<VPawnHitColor> m_EntityQuery{Entities()};
};

} // namespace Brn::Core::Battle
