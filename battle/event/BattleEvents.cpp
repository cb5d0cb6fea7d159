#include "battle/event/BattleEvents.h"

#include "battle/event/CommonEvent.h"
#include "battle/state/BattleState.h"

namespace Brn
{

void AnnounceEvent(const std::string& eventName)
{
    ON_EVENT_CALL::InstanceCall(eventName);
}

namespace Core::Battle
{
namespace
{

/// A pooled array may come from a battle with a lower limit.
template <typename Row>
void Reset(std::vector<Row>& rows, std::int32_t& count, std::int32_t length)
{
    count = std::max(length, 0);
    rows.resize(std::max<std::size_t>(rows.size(), std::max(count, BattleDotsUtils::MaxEntityCount())));
}

} // namespace

void BATTLE_ENTITY_STATE_CHANGED::ResetArray(std::int32_t length)
{
    Reset(StateChangeArray, StateChangeCount, length);
}

void BATTLE_ENTITY_POSITION_SYNC::ResetArray(std::int32_t length)
{
    Reset(PositionInfoArray, PositionChangeCount, length);
}

} // namespace Core::Battle
} // namespace Brn
