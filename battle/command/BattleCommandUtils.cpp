/*
 * Turns calls that name a pawn by guid into changes to its components, by two routes. The
 * functions of BattleCommandUtils copy their arguments into a command and queue it for the runner.
 * Those of BattleDotsUtils skip the queue and write to the deferred buffer themselves.
 * SetEntityPropertyData exists on both routes, and the queued one ends by calling the direct one.
 */
#include "battle/command/BattleCommandUtils.h"

#include "battle/command/BattleCommand.h"
#include "battle/pawn/BattleRenderManager.h"
#include "battle/state/BattleState.h"
#include "ecs/EcsUtils.h"
#include "foundation/command/TaskCommandUtils.h"
#include "foundation/utils/Logger.h"

using namespace TqGame::TqEcs::EcsUtils;
using TqGame::TqTask::TaskCommandUtils::Enqueue;

namespace Brn::Core::Battle
{
namespace BattleCommandUtils
{

void SetEntityMoveToTarget(std::int64_t guid, Vector3 startPos, Vector3 destination, float stopDistance,
                           bool searchPath)
{
    const auto command = CMD_SetEntityDestination::Get();
    command->EntityGuid = guid;
    command->searchPath = searchPath;
    command->SourcePosition = startPos;
    command->Destination = destination;
    command->StopDistance = stopDistance;
    // Queueing comes last, because the runner may execute the command from here on, and it needs
    // all of its fields.
    Enqueue(command);
}

void SetEntityTurnToTarget(std::int64_t guid, Vector3 pos, Vector3 offset)
{
    const auto command = CMD_SetEntityTurnToTarget::Get();
    command->EntityGuid = guid;
    command->Position = pos;
    command->RootTransOffset = offset;
    Enqueue(command);
}

void RemoveCoreEntity(std::int64_t guid)
{
    const auto command = CMD_SetEntityDead::Get();
    command->EntityGuid = guid;
    Enqueue(command);
}

void SetEntityPlayerAnimation(std::int64_t guid, std::int32_t typeID, const std::string& aniName, float skillCD,
                              float forceLength)
{
    const Engine::Handle<BattleRenderManager> manager = BattleDotsUtils::RenderManager();
    // Without a render manager the index is -1, which takes the warning's way out, so the manager
    // can be used freely below.
    const std::int32_t clip = manager ? manager->GetAnimationClipIndex(typeID, aniName) : -1;
    if (clip < 0)
        return TqGame::Logger::LogWarning(Engine::Format("[{0}] 没有动画状态：{1}", typeID, aniName));

    const auto command = CMD_PlayAnimation::Get();
    command->entity = ToEntity(guid);
    command->AnimationID = clip;
    // A positive forceLength replaces the clip's own length and also rules out the speed-up below.
    command->duration = forceLength > 0 ? forceLength : manager->GetAnimationDuration(typeID, clip);
    command->AnimationSpeed = 1;
    // A clip of 2 with a skillCD of 1 plays at speed 2 and so ends after 1. A clip of 0.5 with the
    // same skillCD keeps speed 1 and ends early.
    if (!(forceLength > 0) && !(command->duration < skillCD))
    {
        // A clip that no speed fits into the cool-down is cut off at its end instead.
        const float speed = command->duration / skillCD;
        // With a skillCD of 0 the quotient is infinite or not a number; the speed then stays 1 and
        // the duration becomes 0. A negative quotient is turned away as well.
        if (speed > 0 && std::isfinite(speed))
            command->AnimationSpeed = speed;
        else
            command->duration = skillCD;
    }
    Enqueue(command);
}

void SetEntityAnimationSpeed(std::int64_t guid, float animSpeed, float duration)
{
    const auto command = CMD_SetAnimationSpeed::Get();
    command->Entity = ToEntity(guid);
    command->Duration = duration;
    command->AnimationSpeed = animSpeed;
    Enqueue(command);
}

void RemoveCollider(std::int64_t guid)
{
    const auto command = CMD_RemoveCollider::Get();
    command->Entity = ToEntity(guid);
    Enqueue(command);
}

void SetEntityPosition(std::int64_t guid, Vector3 position)
{
    const auto command = CMD_SetEntityPosition::Get();
    command->Entity = ToEntity(guid);
    command->Position = position;
    Enqueue(command);
}

void SetEntityPropertyData(std::int64_t guid, const LPawnPropertyData& propertyData)
{
    const auto command = CMD_SetEntityPropertyData::Get();
    command->Guid = guid;
    // Copied into the command, so the caller's object need not live until the order runs.
    command->propertyData = propertyData;
    Enqueue(command);
}

void SetEntityCollisionEnabled(std::int64_t guid, bool enabled)
{
    const auto command = CMD_SetEntityCollisionEnabled::Get();
    command->Entity = ToEntity(guid);
    command->Enabled = enabled;
    Enqueue(command);
}

} // namespace BattleCommandUtils

namespace BattleDotsUtils
{

bool EntityExist(std::int64_t guid)
{
    return IsExist(ToEntity(guid));
}

void GetEntityIndexVersion(std::int64_t guid, std::int32_t& index, std::int32_t& version)
{
    // The early return is what leaves the caller's values untouched when the pawn is gone.
    if (!EntityExist(guid))
        return;
    index = ToEntity(guid).Index;
    version = ToEntity(guid).Version;
}

void SetEntityScale(std::int64_t guid, float scale)
{
    // Only the scale is written, the same on each axis: 2 becomes (2, 2, 2).
    if (HasComponent<UTransform>(ToEntity(guid)))
        commandBuffer().SetField(ToEntity(guid), &UTransform::Scale, Vector3(scale));
}

void SetEntityPropertyData(std::int64_t guid, const LPawnPropertyData& propertyData)
{
    SetComponentDataAsync(ToEntity(guid), propertyData);
}

void SetEntityHitColor(std::int64_t guid, Vector3 hitDir)
{
    // A start time of 0 would mean "never hit".
    const float now = std::max(GameTime(), k_SmallestNormal);
    // The whole component is replaced, so the tint, HitOffset and HitScale return to 0 and a hit
    // during a flash starts it afresh.
    SetComponentDataAsync(ToEntity(guid), VPawnHitColor{.HitStartTime = now, .HitDirection = hitDir});
}

void SetEntityGroundRepulse(std::int64_t guid, Vector2 direction, float distance, float force)
{
    SetEntityRepulse(guid, direction, distance, force, 0);
}

void SetEntityVerticalRepulse(std::int64_t guid, float repulseForce)
{
    // With no distance there is no slide, so NeedUpdate depends on the vertical force alone.
    SetEntityRepulse(guid, Vector2(0), 0, 0, repulseForce);
}

void SetEntityRepulse(std::int64_t guid, Vector2 direction, float distance, float force, float verticalForce)
{
    // The vertical force is stored twice, as the mark that a hop is under way and as its starting
    // velocity, while the height starts at 0. A force of 5 thus gives a velocity of 5. If both
    // distance and vertical force are 0, NeedUpdate is false, which ends a knock-back in progress.
    SetComponentDataAsync(ToEntity(guid), LPawnRepulseData{direction, distance, force, verticalForce, verticalForce});
}

} // namespace BattleDotsUtils
} // namespace Brn::Core::Battle
