/*
 * Derives what pawns are doing from their positions, and reports it. One job turns standing pawns
 * toward their face targets, and another sorts pawns into arrived, moving or idle and shifts their
 * waypoints. The last system compares the position at the start of the frame with the current one
 * to spot arrivals, so it depends on movement keeping LastPosition up to date. It fills flags and
 * position rows under the same index, then raises the state event before the position event.
 */
#include "battle/system/logic/StateSystems.h"

#include "ecs/EcsUtils.h"

using namespace Engine;

namespace Brn::Core::Battle
{
namespace
{

/// For the event only, and whatever the pawn's stop distance.
constexpr float k_ArrivalRadius = 1;

struct AgentFaceToTargetJob
{
    void operator()(Entity pawn, LPawnData_Position& pose, const LPawnData_FaceTarget& order,
                    const LPawnData_AgentBody& body, const LPawnPropertyData& property) const
    {
        // While a pawn walks, its order waits and stays enabled.
        if (!body.IsStopped)
            return;
        // The turn is measured from the offset point, not from the pawn's position. Height is
        // dropped below, so the pawn does not tilt toward a higher or lower target.
        const Vector3 way = order.FaceTargetPosition - (pose.Position + order.RootTransOffset);
        const Turn turn =
            TurnTowards(pose.Rotation, DirectionOf(Vector3(way.x, 0, way.z)), DeltaTime * property.AngularSpeed);
        pose.SetCurRotation(turn.Rotation);
        // The order is switched off rather than removed, and through the writer, since the query
        // is still running.
        if (turn.Finished)
            Ecb.SetEnabled<LPawnData_FaceTarget>(pawn, false);
    }

    float DeltaTime;
    EntityWriter Ecb;
};

struct MoveStateJob
{
    void operator()(LPawnData_MoveState& move, LPawnData_PathPioint& waypoints, const LPawnData_Position& pose,
                    const LPawnData_Destination& destination, const LPawnData_AgentBody& body,
                    const LPawnPropertyData& property) const
    {
        // This comes first, so a stopped pawn within its stop distance counts as arrived, not
        // idle. Height counts in this distance, and the waypoints stay as they are.
        if (glm::distance(destination.Destination, pose.Position) < destination.StopDisance)
        {
            move.State = LPawnMoveState::Arrived_Destination;
            return;
        }

        const bool isIdle = body.IsStopped || std::abs(property.Speed) < k_Epsilon;
        move.State = isIdle ? LPawnMoveState::None : LPawnMoveState::Moving;
        // Truncation drops the fraction, so x = 3.7 and z = 8.2 give cell (3, 8).
        const Int2 cell(TruncateToInt(pose.Position.x), TruncateToInt(pose.Position.z));
        // The waypoints form a queue of two. On reaching A with B as backup, B becomes the
        // waypoint, and the map's answer for cell A becomes the new backup.
        if (cell == waypoints.WayPoint)
            waypoints.WayPoint = std::exchange(waypoints.WayPoint_Backup, Map.GetNextWayPoint(cell));
    }

    FlowFiledMap Map;
};

// Reports the crossing, not the state: going from 1.2 to 0.9 units raises the change once, while a
// pawn that stays at 0.5 raises nothing. Height counts here as well.
E_BattleEntityStateChange ChangesOf(const LPawnData_Position& pose, Vector3 destination)
{
    const bool justArrived = glm::distance(pose.Position, destination) < k_ArrivalRadius &&
                             glm::distance(pose.LastPosition, destination) >= k_ArrivalRadius;
    return justArrived ? E_BattleEntityStateChange::MoveToTarget : E_BattleEntityStateChange::None;
}

} // namespace

void LPawnTurnToTargetSystem::RunJob()
{
    const float deltaTime = BattleDotsUtils::LogicFrameDeltaTime();
    m_EntityQuery.ForEachChunk([&](const QueryChunk& chunk) {
        chunk.ForEach<Entity, LPawnData_Position, LPawnData_FaceTarget, LPawnData_AgentBody, LPawnPropertyData>(
            AgentFaceToTargetJob{deltaTime, GetWorld().EndOfUpdate().ParallelWriter(chunk.BaseIndex())});
    });
}

void LPawnMoveStateSystem::RunJob()
{
    mEntityQuery.ForEach<LPawnData_MoveState, LPawnData_PathPioint, LPawnData_Position, LPawnData_Destination,
                         LPawnData_AgentBody, LPawnPropertyData>(MoveStateJob{BattleDotsUtils::PathFindMap()});
}

LPawnUpdateStateSystem::LPawnUpdateStateSystem(World& world)
    : BattleLogicSystemBase(world), m_Flags(BattleDotsUtils::MaxEntityCount())
{
}

void LPawnUpdateStateSystem::RunJob()
{
    const std::int32_t count = std::min(mEntityQuery.Count(), static_cast<std::int32_t>(m_Flags.size()));
    // With no pawns neither event is raised, so listeners get no empty report.
    if (count == 0)
        return;

    const auto positions = BATTLE_ENTITY_POSITION_SYNC::Get();
    positions->ResetArray(count);
    // The rows have to be filled first, as this also writes the flags that RaiseStateChanged
    // reads.
    FillRows(std::span(positions->PositionInfoArray).first(count));

    RaiseStateChanged(positions->Rows());
    if (GetWorld().IsAlive()) // a listener may have ended the battle
        positions->Call();
}

void LPawnUpdateStateSystem::FillRows(std::span<BattleEntityPositionInfo> rows)
{
    mEntityQuery.ForEachChunk([&](const QueryChunk& chunk) {
        std::size_t row = chunk.BaseIndex();
        chunk.ForEach<Entity, LPawnData_StateChange, LPawnData_Position, LPawnData_Destination, UTransform>(
            [&](Entity pawn, LPawnData_StateChange& change, const LPawnData_Position& pose,
                const LPawnData_Destination& destination, const UTransform& transform) {
                // Set before the limit check, so pawns that get no row still have their state
                // change updated.
                change.State = ChangesOf(pose, destination.Destination);
                if (row >= rows.size())
                    return;
                // None is stored too, which wipes the flag that another pawn may have left in this
                // row.
                m_Flags[row] = change.State;
                rows[row++] = {TqGame::TqEcs::EcsUtils::ToLong(pawn), pose.Position, transform};
            });
    });
}

void LPawnUpdateStateSystem::RaiseStateChanged(std::span<const BattleEntityPositionInfo> rows) const
{
    const auto isSet = [](E_BattleEntityStateChange flags) { return flags != E_BattleEntityStateChange::None; };
    const std::span flags = std::span(m_Flags).first(rows.size());
    // Counting first gives the array its exact size, and the loop below uses the same test, so it
    // writes just that many entries. Flags of None, MoveToTarget, None, MoveToTarget give two
    // entries, from rows 1 and 3.
    const auto count = static_cast<std::int32_t>(std::ranges::count_if(flags, isSet));
    if (count == 0)
        return;

    const auto event = BATTLE_ENTITY_STATE_CHANGED::Get();
    event->ResetArray(count);
    auto changed = event->StateChangeArray.begin();
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        if (isSet(flags[row]))
            *changed++ = {rows[row].Guid, flags[row]};
    }
    event->Call();
}

} // namespace Brn::Core::Battle
