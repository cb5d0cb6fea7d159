#pragma once

#include "battle/data/BattleInitData.h"
#include "engine/entities/Archetype.h"
#include "foundation/command/TaskCommand.h"

namespace Brn::Core::Battle
{

/// Making the battle's entities. Each exists at once, but holds only zeros until the next EcsUtils::Update.
namespace BattleDotsUtils
{

/// Those of the current world.
[[nodiscard]] Engine::Archetype& SquadArchetype();
[[nodiscard]] Engine::Archetype& GpuSkinRenderArcheType();
[[nodiscard]] Engine::Archetype& SceneObjectRenderArcheType();
[[nodiscard]] Engine::Archetype& MapQueryArcheType();
void InitArchetype();

Entity CreateSquadEntity();
Entity CreateQueryEntity();

/// These two make the entity alone, without a squad or a scene object.
Entity CreateGpuSkinRenderEntity(const BattleEntitySpawnData& data, const CommonSettingData& setting);
Entity CreateSceneObjectRenderEntity(const BattleEntitySpawnData& data, const CommonSettingData& setting);

} // namespace BattleDotsUtils

/// The last step of a pawn's removal. It is slow, so orders that were queued for the pawn still find its entity.
struct CMD_RealDestroyEntity final : TqGame::TqTask::TaskCommand<CMD_RealDestroyEntity>
{
    void Execude() override;
    [[nodiscard]] bool IsSlowCmd() const override { return true; }

    Engine::Entity Entity;
};

namespace BattleCommandUtils
{
void RealDestroyEntity(Entity e);
}

} // namespace Brn::Core::Battle
