#pragma once

// All of BattleDotsUtils, for the scripts. The folders below hold its clock, height map, spawning and setters.
#include "battle/command/BattleCommandUtils.h"
#include "battle/event/BattleEvents.h"
#include "battle/pawn/BattleRenderManager.h"
#include "battle/pawn/PawnFactory.h"
#include "battle/state/BattleState.h"
#include "battle/state/HeightMap.h"
#include "battle/system/logic/LPawnQuadTreeQuerySystem.h"
#include "ecs/EcsUtils.h"

/// One battle at a time, on the main thread. Once it is started, the scripts call Update and EcsUtils::Update in
/// every frame. The same orders and time steps give the same battle, bit for bit, on any number of threads.
namespace Brn::Core::Battle::BattleDotsUtils
{

/// Done at once while a battle is running. It fails as the loader does, and is cancelled if the battle is disposed, or
/// another is started, while it loads.
Engine::Task<> Init(BattleInitData InitData);

/// Ends the battle, with its entities, queued orders and unanswered queries. Any callback may call it.
void Dispose();

[[nodiscard]] Engine::Handle<Engine::SceneObject> BattleRoot();

/// The pawns that stood in a box at the last logic frame, and whose layers are all in `layerMask`. The box is
/// truncated to whole units, and its y is ignored. Without a battle there are none.
void QueryEntity(Vector3 min, Vector3 max, std::int32_t layerMask, std::vector<std::int64_t>& result);

/// The same from any thread, answered in the world's next update. False, and never answered, without a battle.
bool QueryEntityParallel(std::shared_ptr<IQuadTreeQueryParam> param);

} // namespace Brn::Core::Battle::BattleDotsUtils
