#pragma once

#include "battle/data/BattleDotsData.h"

namespace Brn::Core::Battle
{

/// Orders for pawns, from any thread. The command runner executes them within its budget, and they take effect at the
/// EcsUtils::Update after that. An order for a pawn that is gone is dropped.
namespace BattleCommandUtils
{

/// With `searchPath` it follows the active navigation mesh; without, it drops any path and walks straight.
void SetEntityMoveToTarget(std::int64_t guid, Vector3 startPos, Vector3 destination, float stopDistance,
                           bool searchPath);

/// It turns once it stands.
void SetEntityTurnToTarget(std::int64_t guid, Vector3 pos, Vector3 offset);
void RemoveCoreEntity(std::int64_t guid);

/// Plays a clip for `forceLength` if that is positive; otherwise once, sped up if it would outlast `skillCD`. This
/// one is for the main thread only.
void SetEntityPlayerAnimation(std::int64_t guid, std::int32_t typeID, const std::string& aniName, float skillCD,
                              float forceLength);

/// Restarts the ordered clip's timing.
void SetEntityAnimationSpeed(std::int64_t guid, float animSpeed, float duration);

/// For good: SetEntityCollisionEnabled does not bring it back.
void RemoveCollider(std::int64_t guid);
void SetEntityPosition(std::int64_t guid, Vector3 position);
void SetEntityPropertyData(std::int64_t guid, const LPawnPropertyData& propertyData);
void SetEntityCollisionEnabled(std::int64_t guid, bool enabled);

} // namespace BattleCommandUtils

/// Setters that pass the runner by, for the main thread. They take effect at the next EcsUtils::Update.
namespace BattleDotsUtils
{

[[nodiscard]] bool EntityExist(std::int64_t guid);

/// Leaves both as they are for a pawn that is gone.
void GetEntityIndexVersion(std::int64_t guid, std::int32_t& index, std::int32_t& version);

void SetEntityScale(std::int64_t guid, float scale);
void SetEntityPropertyData(std::int64_t guid, const LPawnPropertyData& propertyData);

/// Starts a hit flash.
void SetEntityHitColor(std::int64_t guid, Vector3 hitDir);

/// Each knock-back replaces the one in progress. Forces are speeds, in units a second.
void SetEntityGroundRepulse(std::int64_t guid, Vector2 direction, float distance, float force);
void SetEntityVerticalRepulse(std::int64_t guid, float repulseForce);
void SetEntityRepulse(std::int64_t guid, Vector2 direction, float distance, float force, float verticalForce);

} // namespace BattleDotsUtils
} // namespace Brn::Core::Battle
