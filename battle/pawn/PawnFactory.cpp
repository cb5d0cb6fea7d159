/*
 * Defines the component sets of the battle's entities and makes entities from them. Both kinds of
 * pawn go through CreatePawn, which creates the entity directly but sends its first values through
 * the command buffer; a crowd pawn then gets its hit colour and, if it stays low, a collision
 * index. The end of a pawn is here too, as a queued command that destroys the entity.
 */
#include "battle/pawn/PawnFactory.h"

#include "battle/state/BattleState.h"
#include "ecs/EcsUtils.h"
#include "foundation/command/TaskCommandUtils.h"

using namespace Engine;
using namespace TqGame::TqEcs;

namespace Brn::Core::Battle
{
namespace
{

constexpr float k_SpawnStopDistance = 1;
constexpr float k_LeastFlyHeight = 0.1f;
constexpr std::size_t k_FirstQueryBufferLength = 128;

/// What every pawn has, and `Extra`.
template <typename... Extra>
Archetype& PawnArchetype()
{
    // A component added here reaches both kinds of pawn. CreatePawn relies on those it sets being
    // in this list.
    return EcsUtils::EntityManager().GetArchetype(
        Components<LPawnData_Setting, LPawnData_Destination, LPawnData_MoveState, LPawnData_PathPioint,
                   LPawnData_Position, LPawnData_StateChange, UBounds, LOffsetPos, LPawnPropertyData,
                   LPawnData_AgentBody, LPawnRepulseData, UTransform, VPawnData_Selected, LSmoothPosition, Extra...>());
}

Entity CreatePawn(Archetype& archetype, const BattleEntitySpawnData& data, const CommonSettingData& setting)
{
    const Entity pawn = EcsUtils::EntityManager().Create(archetype);
    const UTransform& pose = data.Transform;
    const EntityCommands& deferred = EcsUtils::commandBuffer();
    // Until this is played back the type reads 0, which PawnQuery excludes, so queries that ask
    // for the setting do not meet a half-made pawn.
    deferred.Set(pawn, LPawnData_Setting{data.TypeID});
    deferred.Set(pawn, pose);
    // The destination is the spawn point itself, so the pawn starts within its stop distance.
    deferred.Set(pawn, LPawnData_Destination{pose.Position, k_SpawnStopDistance});
    // Both positions and both rotations start out equal, so the pairs show no movement at first.
    deferred.Set(pawn, LPawnData_Position{pose.Position, pose.Position, pose.Rotation, pose.Rotation});
    deferred.Set(pawn, LSmoothPosition{pose.Position});
    deferred.Set(pawn, UBounds(Vector3(0), Vector3(setting.ColliderRadius)));
    return pawn;
}

} // namespace

Archetype& BattleDotsUtils::SquadArchetype()
{
    return EcsUtils::EntityManager().GetArchetype(Components<VSquadData_Setting>());
}

Archetype& BattleDotsUtils::GpuSkinRenderArcheType()
{
    return PawnArchetype<VPawnBlobShadowTag, VPawnData_InSquadIndex, VPawnData_Squad, VPawnData_CurrentMotion,
                         VPawnData_MotionState, VPawnHitColor>();
}

Archetype& BattleDotsUtils::SceneObjectRenderArcheType()
{
    return PawnArchetype<>();
}

Archetype& BattleDotsUtils::MapQueryArcheType()
{
    return EcsUtils::EntityManager().GetArchetype(Components<LQueryResultBuffer, LQueryResut>());
}

void BattleDotsUtils::InitArchetype()
{
    // The results are dropped; the calls only bring all four sets before the entity manager early.
    // The getters cache nothing, so they follow a change of world.
    for (const auto make : {SquadArchetype, GpuSkinRenderArcheType, SceneObjectRenderArcheType, MapQueryArcheType})
        make();
}

Entity BattleDotsUtils::CreateSquadEntity()
{
    return EcsUtils::EntityManager().Create(SquadArchetype());
}

Entity BattleDotsUtils::CreateQueryEntity()
{
    const Entity query = EcsUtils::EntityManager().Create(MapQueryArcheType());
    EcsUtils::GetBuffer<LQueryResultBuffer>(query).resize(k_FirstQueryBufferLength);
    return query;
}

Entity BattleDotsUtils::CreateGpuSkinRenderEntity(const BattleEntitySpawnData& data, const CommonSettingData& setting)
{
    VPawnHitColor unhit{.HitScale = 1};
    // Evaluated before the pawn is made, so that an exception here leaves no entity behind.
    unhit.SetHitColor(Deref(HitColorSetting, "hit colour setting").GpuSkinHitColorGradient.Evaluate(1));

    const Entity pawn = CreatePawn(GpuSkinRenderArcheType(), data, setting);
    EcsUtils::SetComponentDataAsync(pawn, unhit);
    // A fly height of 0.05 gets the collision index, one of 0.5 does not.
    if (data.FlyHeight < k_LeastFlyHeight)
        EcsUtils::AddComponentAsync(pawn, LPawnCollisionIndex());
    return pawn;
}

Entity BattleDotsUtils::CreateSceneObjectRenderEntity(const BattleEntitySpawnData& data,
                                                      const CommonSettingData& setting)
{
    return CreatePawn(SceneObjectRenderArcheType(), data, setting);
}

void CMD_RealDestroyEntity::Execude()
{
    // The command waits in a queue and may come due after the battle has ended, when the entity
    // must no longer be looked up.
    if (BattleDotsUtils::Inited())
        EcsUtils::Destroy(Entity);
}

// The caller tags the pawn as released first, since the entity stays in the world until the
// command runs.
void BattleCommandUtils::RealDestroyEntity(Entity e)
{
    const auto command = CMD_RealDestroyEntity::Get();
    command->Entity = e;
    TqGame::TqTask::TaskCommandUtils::Enqueue(command);
}

} // namespace Brn::Core::Battle
