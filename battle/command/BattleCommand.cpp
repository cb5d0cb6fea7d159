/*
 * Carries out the queued orders on the entity world. Time passes between the queueing of an order
 * and its Execude, so several commands first test whether the pawn still has what they are about
 * to change. Most changes go through the deferred command buffer and show only after its playback;
 * navigation paths are stored and dropped at once.
 */
#include "battle/command/BattleCommand.h"

#include "battle/command/BattleCommandUtils.h"
#include "battle/pawn/BattleRenderManager.h"
#include "battle/state/BattleState.h"
#include "ecs/EcsUtils.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

using namespace Engine;
using namespace TqGame::TqEcs::EcsUtils;

namespace Brn::Core::Battle
{
namespace
{

std::string ToText(Vector3 point)
{
    return Format("({0:F2}, {1:F2}, {2:F2})", point.x, point.y, point.z);
}

void SearchPath(Entity pawn, Vector3 start, Vector3 destination)
{
    const std::shared_ptr<NavMesh> mesh = NavMesh::Active();
    const NavPath path = mesh ? mesh->FindPath(start, destination) : NavPath();
    if (path.Status == NavPathStatus::Invalid)
        return Log::Info("Path invalid {0} {1} {2}", ToText(start), ToText(destination), path.Status);

    // A fresh component sets PointIndex back to 0, to match the new list of corners.
    SetOrAddComponentData(pawn, LPawnData_NavmeshPath());
    auto& corners = AddBuffer<LPawnData_NavmeshPathPoint>(pawn);
    // The buffer may still hold the corners of an earlier path.
    corners.clear();
    for (const Vector3 corner : path.Corners)
        corners.push_back({corner});
}

/// At once, as a search stores its path at once: a deferred removal would take a later order's path with it.
void DropPath(Entity pawn)
{
    EntityManager().Remove<LPawnData_NavmeshPathPoint>(pawn);
    EntityManager().Remove<LPawnData_NavmeshPath>(pawn);
}

} // namespace

void CMD_SetEntityDestination::Execude()
{
    const Entity pawn = ToEntity(EntityGuid);
    if (!BattleDotsUtils::Inited() || !HasComponent<LPawnData_Destination>(pawn))
        return;
    if (searchPath)
        SearchPath(pawn, SourcePosition, Destination);
    else
        DropPath(pawn);

    // The body is copied whole, so Force and Velocity are written back as they were read. The
    // distance is the straight line even when a path was found: from (0, 0, 0) to (3, 0, 4) it is
    // 5.
    auto body = GetComponentData<LPawnData_AgentBody>(pawn);
    body.IsStopped = false;
    body.RemainingDistance = glm::distance(SourcePosition, Destination);
    SetOrAddComponentDataAsync(pawn, LPawnData_Destination{Destination, StopDistance});
    SetOrAddComponentDataAsync(pawn, body);
}

void CMD_SetEntityTurnToTarget::Execude()
{
    const Entity pawn = ToEntity(EntityGuid);
    if (!BattleDotsUtils::Inited() || !IsExist(pawn))
        return;
    SetOrAddComponentDataAsync(pawn, LPawnData_FaceTarget{Position, RootTransOffset});
    // Enabling has to follow the line above, which may be what adds the component. It also starts
    // the turn again after an earlier one has finished.
    commandBuffer().SetEnabled<LPawnData_FaceTarget>(pawn, true);
}

void CMD_SetEntityDead::Execude()
{
    if (BattleDotsUtils::Inited() && BattleDotsUtils::EntityExist(EntityGuid))
        BattleDotsUtils::RemoveCoreBattleEntity(ToEntity(EntityGuid));
}

void CMD_PlayAnimation::Execude()
{
    // The clip starts at the time of execution, so waiting in the queue does not shorten it.
    SetComponentDataAsync(entity,
                          VPawnData_MotionState{AnimationID, BattleDotsUtils::GameTime(), duration, AnimationSpeed});
}

void CMD_SetAnimationSpeed::Execude()
{
    const std::int32_t clip = GetComponentData<VPawnData_MotionState>(Entity).TargetMotion;
    // Everything but the clip is replaced. With a Duration of 2 and a speed of 4, IsOver turns
    // true once 0.5 has passed from now.
    SetComponentDataAsync(Entity, VPawnData_MotionState{clip, BattleDotsUtils::GameTime(), Duration, AnimationSpeed});
}

void CMD_RemoveCollider::Execude()
{
    if (IsExist(Entity))
        RemoveComponentAsync<LPawnCollisionIndex>(Entity);
}

void CMD_SetEntityPosition::Execude()
{
    if (!HasComponent<LPawnData_Position>(Entity))
        return;

    // Before its spawn is played back a pawn is all zeros, and the last position is the one that the spawn brings.
    const auto pose = GetComponentData<LPawnData_Position>(Entity);
    if (pose.Rotation != Quaternion{})
        commandBuffer().SetField(Entity, &LPawnData_Position::LastPosition, pose.Position);
    // Single fields are written, so the rotations and GroundY are left alone. A pawn at (1, 0, 0)
    // that is sent to (5, 0, 0) gets these as its last and current positions, and the view moves
    // between them.
    commandBuffer().SetField(Entity, &LPawnData_Position::Position, Position);
}

void CMD_SetEntityPropertyData::Execude()
{
    BattleDotsUtils::SetEntityPropertyData(Guid, propertyData);
}

void CMD_SetEntityCollisionEnabled::Execude()
{
    // A pawn whose collider was removed has nothing to enable, so the order is dropped.
    if (HasComponent<LPawnCollisionIndex>(Entity))
        commandBuffer().SetEnabled<LPawnCollisionIndex>(Entity, Enabled);
}

} // namespace Brn::Core::Battle
