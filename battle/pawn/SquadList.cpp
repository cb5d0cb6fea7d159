/*
 * Gives crowd pawns of one type their slots. A spawn goes to the first squad with room, or to a
 * new one, which makes the entity, books the slot and queues the components that name it. A dead
 * pawn's slot returns to its squad for reuse.
 */
#include "battle/pawn/SquadList.h"

#include "battle/pawn/BattleRenderManager.h"
#include "battle/pawn/PawnFactory.h"
#include "crowd/animation/Helper.h"
#include "ecs/EcsUtils.h"

using namespace Engine;
using namespace TqGame::TqEcs;

namespace Brn::Core::Battle
{

// A negative capacity becomes 0, and such a squad is never creatable. The tables are sized from
// the member Capacity, which is declared before them and so is already set.
ViewSquadData::ViewSquadData(std::shared_ptr<FSquadData> squadData, Entity squadEntity, std::int32_t capacity,
                             std::int32_t index, std::int32_t typeID)
    : fSquadData(std::move(squadData)),
      SquadEntity(squadEntity),
      TypeID(typeID),
      Capacity(std::max(capacity, 0)),
      Index(index),
      PawnShareData{squadEntity, typeID, index},
      m_SquadPawnEntities(Capacity),
      m_Taken(Capacity)
{
}

Entity ViewSquadData::CreateGpuSkinEntity(const BattleEntitySpawnData& data)
{
    if (!Creatable())
        throw InvalidOperationException("The squad has no free slot.");

    const Entity pawn =
        BattleDotsUtils::CreateGpuSkinRenderEntity(data, BattleRenderManager::CommonEntitySettingMap()[data.TypeID]);
    // Taken only once the entity exists, so a failed creation loses no slot.
    const std::int32_t slot = GetNextPawnIndex();
    m_SquadPawnEntities[slot] = pawn;
    m_Taken[slot] = true;
    ++m_LivingCount;
    EcsUtils::SetComponentDataAsync(pawn, VPawnData_InSquadIndex{slot});
    EcsUtils::SetSharedComponentDataAsync(pawn, PawnShareData);
    return pawn;
}

std::int32_t ViewSquadData::GetNextPawnIndex()
{
    // With slots 0 to 2 handed out and 1 freed, the next pawns get 1 and then 3. When no freed
    // slot is left, the count equals the living pawns, so Creatable keeps it within the table.
    const std::optional<std::int32_t> freed = m_DeadedEntity.TryDequeue();
    return freed ? *freed : m_CreatedPawnCount++;
}

void ViewSquadData::OnPawnDead(std::int32_t index)
{
    // Queueing a slot twice would give it to two pawns.
    if (!m_Taken[CheckIndex(index, m_Taken.size())])
        return;
    m_Taken[index] = false;
    m_DeadedEntity.Enqueue(index);
    --m_LivingCount;
}

void ViewSquadData::Dispose()
{
    // With an empty table Creatable is false, so the squad takes no more pawns.
    m_SquadPawnEntities = std::vector<Entity>();
}

SquadList::SquadList(std::shared_ptr<CrowdUnitAsset> unitAsset, std::int32_t typeID, std::int32_t capacity)
    : UnitAsset(std::move(unitAsset)), TypeID(typeID), Capacity(capacity > 0 ? capacity : k_SquadCapacity)
{
}

const std::string& SquadList::AssetName() const
{
    return Deref(UnitAsset, "unit asset").AssetName;
}

std::int32_t SquadList::GetAnimationIndex(std::string_view state) const
{
    return Stanlo::Animation::Helper::GetClipIndex(UnitAsset, state);
}

float SquadList::GetAnimationTime(std::int32_t index) const
{
    return Stanlo::Animation::Helper::GetClipLength(UnitAsset, index);
}

ViewSquadData& SquadList::GetTargetFSquadData()
{
    if (const auto open = std::ranges::find_if(m_Squads, &ViewSquadData::Creatable); open != m_Squads.end())
        return **open;

    auto slots = BattleDotsUtils::AllocateSquad(UnitAsset, Capacity);
    // The squad's place in the list, by which FreeSlotOf finds it again. With a capacity of 128,
    // the 129th living pawn opens squad 1.
    const auto index = static_cast<std::int32_t>(m_Squads.size());
    return *m_Squads.emplace_back(std::make_unique<ViewSquadData>(
        std::move(slots), BattleDotsUtils::CreateSquadEntity(), Capacity, index, TypeID));
}

Entity SquadList::CreateGpuSkinEntity(const BattleEntitySpawnData& data)
{
    ViewSquadData& squad = GetTargetFSquadData();
    ++m_CreatedPawns;
    return squad.CreateGpuSkinEntity(data);
}

} // namespace Brn::Core::Battle
