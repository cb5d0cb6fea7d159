/*
 * Commands the soldiers of one army through spawning, marching and fighting. Orders go out to the
 * battle entities, and Track and Arrive record what became of them; decisions rest on those
 * records. Fight gives each living soldier who is not busy a fresh decision. The dead stay in
 * m_Soldiers, so the indexes in m_IndexOf remain valid, and only their index entry and entity are
 * removed.
 */
#include "sample/battle/Army.h"

#include "battle/BattleDotsUtils.h"
#include "sample/battle/Terrain.h"
#include "sample/soldier/Soldier.h"

using namespace Engine;
using namespace Brn::Core::Battle;
using namespace BattleCommandUtils;
using namespace BattleDotsUtils;

namespace Sample
{
namespace
{

constexpr float k_Spacing = 1.25f;
constexpr float k_Sight = 5;
constexpr float k_Reach = 2;
constexpr int k_Health = 4;

/// So many comrades in the square of 2 by 2 ahead of a soldier make him wait, or the rear ranks would pile up.
constexpr std::size_t k_Throng = 6;

constexpr LPawnPropertyData k_Body{.Speed = 6, .Acceleration = 6, .AngularSpeed = 540, .Radius = 0.7f, .Alpha = 1};

// In logic frames.
constexpr int k_LookInterval = 3;
constexpr int k_SwingFrames = 7;
constexpr int k_FallFrames = 6;

} // namespace

CommonSettingData Army::Setting() const
{
    return {.TypeID = m_TypeID,
            .ColliderRadius = k_Body.Radius,
            .LayerMask = 1 << m_TypeID,
            .ClipIndex_Idle = SoldierIdle,
            .ClipIndex_Run = SoldierWalk};
}

Task<> Army::Muster(Vector3 center)
{
    m_Goal = center;
    const Quaternion facing = LookRotation(Terrain::k_Center - center);
    BattleEntitySpawnData data{.TypeID = m_TypeID, .RenderType = E_EntityRenderType::GpuSkin, .AssetName = m_UnitName};
    for (int i = 0; i < k_Files * k_Ranks; ++i)
    {
        // Integer division gives the rank along x and the remainder the file along z. Subtracting
        // half the largest offsets centres the block: 3 ranks would stand at -1, 0 and 1, times
        // 1.25.
        const Vector3 place =
            (Vector3(i / k_Files, 0, i % k_Files) - Vector3(k_Ranks - 1, 0, k_Files - 1) / 2.0f) * k_Spacing;
        data.Transform = UTransform(Terrain::OnGround(center + place), facing);
        const Task<std::int64_t> spawning = CreateCoreBattleEntity(data);
        const std::int64_t guid = co_await spawning;

        BattleDotsUtils::SetEntityPropertyData(guid, k_Body);
        // Must precede the push_back, while the size is still the index that the new soldier will
        // get.
        m_IndexOf[guid] = m_Soldiers.size();
        m_Soldiers.push_back({guid, data.Transform.Position, place, k_Health, i % k_LookInterval});
    }
}

void Army::MarchTo(Vector3 center)
{
    m_Goal = center;
    for (Soldier& soldier : m_Soldiers)
    {
        if (soldier.Health > 0)
            March(soldier);
    }
}

// Clears both flags, so that an arrival from an earlier march no longer counts and the next one is
// accepted. Adding his own place to the goal keeps the formation.
void Army::March(Soldier& soldier) const
{
    soldier.HasLeftMarch = false;
    soldier.HasArrived = false;
    SetEntityMoveToTarget(soldier.Guid, soldier.Position, Terrain::OnGround(m_Goal + soldier.Place), 1, true);
}

// Sends him to where he already stands. The flag makes Arrive ignore that destination, and lets
// Decide put him back on the march later.
void Army::Halt(Soldier& soldier)
{
    soldier.HasLeftMarch = true;
    SetEntityMoveToTarget(soldier.Guid, soldier.Position, soldier.Position, k_Sight, false);
}

bool Army::IsBlocked(const Soldier& soldier)
{
    // At x = 3, facing along x, the point ahead is x = 5 and the box reaches from 4 to 6. The
    // query overwrites m_Found, which NearestTo uses as well.
    const Vector3 ahead = glm::round(soldier.Position + soldier.Facing * k_Reach);
    QueryEntity(ahead - 1.0f, ahead + 1.0f, Setting().LayerMask, m_Found);
    return m_Found.size() >= k_Throng;
}

void Army::Arrive(std::int64_t guid)
{
    // A fight or a halt gives him another destination, and a march anew takes the arrival back.
    if (Soldier* soldier = Find(guid); soldier && !soldier->HasLeftMarch)
        soldier->HasArrived = true;
}

void Army::Track(std::int64_t guid, Vector3 position, Vector3 facing)
{
    if (Soldier* soldier = Find(guid))
    {
        soldier->Position = position;
        soldier->Facing = facing;
    }
}

void Army::Fight(Army& foe)
{
    for (Soldier& soldier : m_Soldiers)
    {
        // Only paths know of the wall: a charge or a shove can end inside it.
        if (const std::optional<Vector3> outside = Terrain::OutOfWall(soldier.Position); outside && soldier.Health > 0)
            SetEntityPosition(soldier.Guid, *outside);

        // Covers the pause between looks, a swing and a fall alike. A dead soldier is thus removed
        // only once his fall is over, and since the erase succeeds just once, so does the removal.
        if (soldier.BusyUntil > Frame())
            continue;
        if (soldier.Health > 0)
            Decide(soldier, foe);
        else if (m_IndexOf.erase(soldier.Guid) > 0)
            RemoveCoreEntity(soldier.Guid);
    }
}

void Army::Decide(Soldier& soldier, Army& foe)
{
    soldier.BusyUntil = Frame() + k_LookInterval;
    Soldier* target = foe.NearestTo(soldier.Position);
    const bool isInReach = target && glm::distance(soldier.Position, target->Position) <= k_Reach;
    // A foe within reach is fought even in a crowd. Otherwise the crowd comes first, and he waits
    // even if he sees a foe farther off.
    if (!isInReach && IsBlocked(soldier))
        return Halt(soldier);
    // With no foe in sight he resumes a march he had left. If he never left it, his present order
    // still holds and is not repeated.
    if (!target)
        return soldier.HasLeftMarch ? March(soldier) : void();

    soldier.HasLeftMarch = true;
    SetEntityMoveToTarget(soldier.Guid, soldier.Position, target->Position, k_Reach * 0.8f, false);
    if (!isInReach)
        return;

    // Replaces the shorter pause set above. The random part adds 0 to 2 frames, so he is busy for
    // 7 to 9 and soldiers who struck together drift apart.
    soldier.BusyUntil = Frame() + k_SwingFrames + static_cast<int>(m_Random() % k_LookInterval);
    SetEntityTurnToTarget(soldier.Guid, target->Position, Vector3(0));
    SetEntityPlayerAnimation(soldier.Guid, m_TypeID, "attack", k_SwingFrames * LogicFrameDeltaTime(), 0);
    // The blow counts in the frame in which the swing begins, not when the animation ends.
    Strike(soldier, *target);
}

void Army::Strike(const Soldier& soldier, Soldier& victim)
{
    const Vector3 away = Normalized(victim.Position - soldier.Position);
    SetEntityHitColor(victim.Guid, away);
    // With a health of 4, three blows push him back and the fourth kills. The dead are not struck
    // again, because NearestTo passes over them.
    if (--victim.Health > 0)
        return SetEntityGroundRepulse(victim.Guid, {away.x, away.z}, 0.6f, 6);

    // The last blow throws him through the air, and he is gone when he lands.
    victim.BusyUntil = Frame() + k_FallFrames;
    RemoveCollider(victim.Guid);
    Halt(victim);
    SetEntityRepulse(victim.Guid, {away.x, away.z}, 4, 7, 12 + static_cast<float>(m_Random() % 3));
}

// Null for a guid that is unknown or already removed. The pointer leads into m_Soldiers, so it
// must not be kept while Muster is still adding to it.
Army::Soldier* Army::Find(std::int64_t guid)
{
    const auto found = m_IndexOf.find(guid);
    return found != m_IndexOf.end() ? &m_Soldiers[found->second] : nullptr;
}

Army::Soldier* Army::NearestTo(Vector3 point)
{
    QueryEntity(point - k_Sight, point + k_Sight + 1.0f, Setting().LayerMask, m_Found);
    Soldier* nearest = nullptr;
    // Starting at the sight range trims the corners of the queried box: a soldier 4 away on both x
    // and z is about 5.66 off and is not seen.
    float least = k_Sight;
    for (const std::int64_t guid : m_Found)
    {
        Soldier* soldier = Find(guid);
        if (!soldier || soldier->Health <= 0)
            continue;
        if (const float distance = glm::distance(soldier->Position, point); distance < least)
        {
            nearest = soldier;
            least = distance;
        }
    }
    return nearest;
}

Vector3 Army::Center() const
{
    Vector3 sum(0);
    // The dead add nothing to the sum and are not in the count either. With no survivors the goal
    // stands in, which avoids a division by zero.
    for (const Soldier& soldier : m_Soldiers)
        sum += soldier.Health > 0 ? soldier.Position : Vector3(0);
    const int count = Survivors();
    return count > 0 ? sum / static_cast<float>(count) : m_Goal;
}

int Army::Survivors() const
{
    return static_cast<int>(std::ranges::count_if(m_Soldiers, [](const Soldier& one) { return one.Health > 0; }));
}

// A soldier who arrived and then fell drops out again, so this never exceeds Survivors.
int Army::Arrivals() const
{
    return static_cast<int>(
        std::ranges::count_if(m_Soldiers, [](const Soldier& one) { return one.Health > 0 && one.HasArrived; }));
}

} // namespace Sample
