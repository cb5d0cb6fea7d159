/*
 * Steers pawns, moves them over the ground and plays their knock-backs. Seeking writes a direction
 * and a remaining distance into the agent body, and locomotion turns these into a velocity, a step
 * and a facing, so seeking has to run first for the step to suit the current goal. The hop height
 * from the repulse job reaches the position through FreeMoveJob. Pawns with a navmesh path have
 * queries of their own, and lose the path components once they reach the last corner.
 */
#include "battle/system/logic/MovementSystems.h"

#include "battle/pawn/BattleRenderManager.h"
#include "battle/state/HeightMap.h"

using namespace Engine;

namespace Brn::Core::Battle
{
namespace
{

// Below this speed a pawn neither steps nor turns, which also keeps StepOf from dividing by a
// speed of zero.
constexpr float k_LeastSpeed = 0.001f;

/// A corner that is not the last counts as passed from this far away, which rounds the path.
constexpr float k_CornerRadius = 2;

using Path = std::vector<LPawnData_NavmeshPathPoint>;

float GroundUnder(Vector3 position)
{
    return BattleDotsUtils::GetMapHeight({position.x, position.z});
}

// Height is left out, so slopes do not count as distance. From (0, 5, 0) to (3, 0, 4) the
// remaining distance is 5 and the force (0.6, 0, 0.8). On top of the goal the force is zero, as
// there is no direction to normalise.
void Seek(LPawnData_AgentBody& body, Vector3 position, Vector3 goal)
{
    const Vector3 way(goal.x - position.x, 0, goal.z - position.z);
    body.RemainingDistance = glm::length(way);
    body.Force = body.RemainingDistance > k_Epsilon ? way / body.RemainingDistance : Vector3(0);
}

// Forces shorter than 1 keep their length, and so ask for less than full speed.
void ClampForce(LPawnData_AgentBody& body)
{
    if (const float length = glm::length(body.Force); length > 1)
        body.Force /= length;
}

// Closes a fraction of the gap to the wanted velocity, not a fixed amount. With an acceleration of
// 5 and a frame of 0.1 s the fraction is 0.5, so a pawn starting at rest with a speed of 4 reaches
// 2, then 3. Saturate caps the fraction at 1, or a long frame would overshoot.
Vector3 Accelerated(const LPawnData_AgentBody& body, const LPawnPropertyData& property, float deltaTime)
{
    return body.Velocity + (property.Speed * body.Force - body.Velocity) * Saturate(property.Acceleration * deltaTime);
}

/// This frame's step, cut short so that the pawn lands on its goal rather than beyond it.
Vector3 StepOf(const LPawnData_AgentBody& body, float speed, float deltaTime)
{
    // With a speed of 10, a frame of 0.1 s and 0.4 units left, the step is 0.4 instead of 1.
    return speed * deltaTime > body.RemainingDistance ? body.Velocity / speed * body.RemainingDistance
                                                      : body.Velocity * deltaTime;
}

/// Whatever the pawn does in this frame, the view starts from where the last frame left it.
void BeginFrame(LPawnData_Position& pose)
{
    pose.LastPosition = pose.Position;
    pose.LastRotation = pose.Rotation;
}

// The slide and the hop run independently, and each ends when its own counter is back at zero.
struct PawnRepulseJob
{
    void operator()(LPawnData_Position& pose, LPawnRepulseData& repulse) const
    {
        if (repulse.RepulseDistance > 0)
            Slide(pose, repulse);
        if (repulse.RepulseVerticalForce > 0)
            Hop(repulse);
    }

    void Slide(LPawnData_Position& pose, LPawnRepulseData& repulse) const
    {
        // The force acts as a speed. With a force of 6, a frame of 0.1 s and a distance of 1, the
        // pawn slides 0.6, then the remaining 0.4.
        const float distance = std::min(repulse.RepulseForce * DeltaTime, repulse.RepulseDistance);
        const Vector2 step = DirectionOf(repulse.RepulseDirection) * distance;
        pose.Position.x += step.x;
        pose.Position.z += step.y;
        repulse.RepulseDistance = std::max(repulse.RepulseDistance - distance, 0.0f);
    }

    void Hop(LPawnRepulseData& repulse) const
    {
        // Velocity is updated before height. With a velocity of 5, a gravity of -10 and a frame of
        // 0.1 s, the height goes to 0.4, then 0.7. Gravity has to be negative for the hop to end.
        repulse.VerticalVelocity += Gravity * DeltaTime;
        repulse.RepulseVerticalHeight += DeltaTime * repulse.VerticalVelocity;
        // Only a falling pawn can land. Clearing the force stops further calls, and clearing the
        // height puts the pawn back at its normal level.
        if (repulse.VerticalVelocity < 0 && repulse.RepulseVerticalHeight <= 0)
            repulse.RepulseVerticalHeight = repulse.RepulseVerticalForce = 0;
    }

    float DeltaTime;
    float Gravity;
};

/// Moves the pawns of one type straight toward their destinations.
struct FreeMoveJob
{
    void operator()(LPawnData_Position& pose, LPawnData_AgentBody& body, const LPawnData_Destination& destination,
                    const LPawnPropertyData& property, const LPawnRepulseData& repulse) const
    {
        BeginFrame(pose);
        // The height is set before the early returns, so a pawn that stands still goes on bobbing
        // and hopping. It belongs to the spot where the frame began, not to the one after the
        // step.
        pose.GroundY = GroundUnder(pose.Position);
        pose.Position.y = repulse.RepulseVerticalHeight + (Lift + pose.GroundY);
        if (body.IsStopped)
            return;
        // Flyers ignore the stop distance and keep going past their goal.
        if (!Flies && body.RemainingDistance <= destination.StopDisance)
            return body.Stop();

        ClampForce(body);
        // A pawn without speed halts at once instead of easing out, and the check below then keeps
        // it from turning as well.
        if (std::abs(property.Speed) < k_Epsilon)
            body.Velocity = {};
        else
            body.Velocity = Flies ? property.Speed * ForwardOf(pose.Rotation) : Accelerated(body, property, DeltaTime);

        const float speed = glm::length(body.Velocity);
        if (speed < k_LeastSpeed)
            return;

        // A flyer goes where it faces and turns toward its goal; a walker faces where it goes.
        pose.Position += Flies ? body.Velocity * DeltaTime : StepOf(body, speed, DeltaTime);
        pose.Rotation =
            TurnTowards(pose.Rotation, Flies ? body.Force : body.Velocity, property.AngularSpeed * DeltaTime).Rotation;
    }

    float DeltaTime;
    bool Flies;
    float Lift;
};

/// Moves the pawns of one type from corner to corner. They neither bob nor hop on the way.
struct LPawnPathMoveJob
{
    // Arrival is checked before the move, so a pawn that stops at its last corner takes no further
    // step in this frame. The ground is sampled after the step, but a pawn that did not move keeps
    // its height.
    void operator()(Entity pawn, LPawnData_Position& pose, LPawnData_AgentBody& body, LPawnData_NavmeshPath& path,
                    const Path& corners, const LPawnData_Destination& destination,
                    const LPawnPropertyData& property) const
    {
        BeginFrame(pose);
        if (!body.IsStopped)
            PassCorner(pawn, body, path, corners, destination.StopDisance);
        const bool moved = !body.IsStopped && Move(pose, body, property);

        pose.GroundY = GroundUnder(pose.Position);
        if (moved)
            pose.Position.y = Height + pose.GroundY;
    }

    void PassCorner(Entity pawn, LPawnData_AgentBody& body, LPawnData_NavmeshPath& path, const Path& corners,
                    float stopDistance) const
    {
        // With three corners, indices 0 and 1 use the corner radius and index 2 the stop distance.
        // The size is signed, so an empty path gives -1 and counts as being at its last corner.
        const bool isLast = path.PointIndex >= std::ssize(corners) - 1;
        if (body.RemainingDistance > (isLast ? stopDistance : k_CornerRadius))
            return;
        if (!isLast)
        {
            // At most one corner is passed per frame. Force and remaining distance still belong to
            // the old corner until the next seek.
            ++path.PointIndex;
            return;
        }
        body.Stop();
        // The query is still walking these pawns, so the removal is recorded and carried out
        // later. Without its path the pawn drops out of the path query.
        Ecb.Remove<LPawnData_NavmeshPathPoint>(pawn);
        Ecb.Remove<LPawnData_NavmeshPath>(pawn);
    }

    bool Move(LPawnData_Position& pose, LPawnData_AgentBody& body, const LPawnPropertyData& property) const
    {
        ClampForce(body);
        body.Velocity = Accelerated(body, property, DeltaTime);
        const float speed = glm::length(body.Velocity);
        if (speed < k_LeastSpeed)
            return false;
        pose.Position += StepOf(body, speed, DeltaTime);
        pose.Rotation = TurnTowards(pose.Rotation, body.Velocity, property.AngularSpeed * DeltaTime).Rotation;
        return true;
    }

    float DeltaTime;
    float Height;
    EntityWriter Ecb;
};

} // namespace

void LPawnSeekSystem::RunJob()
{
    m_FreeQuery.ForEach<LPawnData_AgentBody, LPawnData_Position, LPawnData_Destination>(
        [](LPawnData_AgentBody& body, const LPawnData_Position& pose, const LPawnData_Destination& destination) {
            if (!body.IsStopped)
                Seek(body, pose.Position, destination.Destination);
        });
    m_PathQuery.ForEach<LPawnData_AgentBody, LPawnData_Position, LPawnData_NavmeshPath, LPawnData_NavmeshPathPoint>(
        [](LPawnData_AgentBody& body, const LPawnData_Position& pose, LPawnData_NavmeshPath path, const Path& corners) {
            // The cast turns a negative index into a huge one, so this one test rejects both ends.
            // A pawn with no valid corner keeps its former force and distance.
            if (!body.IsStopped && static_cast<std::size_t>(path.PointIndex) < corners.size())
                Seek(body, pose.Position, corners[path.PointIndex].position);
        });
}

void LPawnRepulseSystem::RunJob()
{
    // Leaving here means that the setting holding the gravity is needed only when some pawn can be
    // knocked back.
    if (mEntityQuery.Count() == 0)
        return;
    mEntityQuery.ForEach<LPawnData_Position, LPawnRepulseData>(PawnRepulseJob{
        BattleDotsUtils::LogicFrameDeltaTime(), Deref(BattleDotsUtils::HitColorSetting, "hit colour setting").Gravity});
}

void LPawnLocomotionSystem::RunJob()
{
    const CommonSettingMap& settings = BattleRenderManager::CommonEntitySettingMap();
    const float deltaTime = BattleDotsUtils::LogicFrameDeltaTime();
    // Worked out once per frame from the game time, so all flyers rise and fall together, by up to
    // 1.5 units either way.
    const float bob = static_cast<float>(Sin(BattleDotsUtils::GameTime() * FLY_FREQUENCY)) * FLY_AMPLITUDE;

    mEntityQuery.ForEachChunk([&](const QueryChunk& chunk) {
        const CommonSettingData setting = settings[chunk.Shared<LPawnData_Setting>().TypeID];
        chunk.ForEach<LPawnData_Position, LPawnData_AgentBody, LPawnData_Destination, LPawnPropertyData,
                      LPawnRepulseData>(
            FreeMoveJob{deltaTime, setting.Flies(), setting.Flies() ? setting.Height + bob : setting.Height});
    });
    m_EntityPathQuery.ForEachChunk([&](const QueryChunk& chunk) {
        const CommonSettingData setting = settings[chunk.Shared<LPawnData_Setting>().TypeID];
        chunk.ForEach<Entity, LPawnData_Position, LPawnData_AgentBody, LPawnData_NavmeshPath,
                      LPawnData_NavmeshPathPoint, LPawnData_Destination, LPawnPropertyData>(
            LPawnPathMoveJob{deltaTime, setting.Height, GetWorld().EndOfUpdate().ParallelWriter(chunk.BaseIndex())});
    });
}

} // namespace Brn::Core::Battle
