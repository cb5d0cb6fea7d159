#pragma once

#include "battle/data/BattleInitData.h"
#include "engine/core/ConcurrentQueue.h"

namespace Stanlo::Animation
{
class CrowdUnitAsset;
}

namespace Stanlo::Crowd::Rendering
{
class FSquadData;
}

namespace Brn::Core::Battle
{

using Stanlo::Animation::CrowdUnitAsset;
using Stanlo::Crowd::Rendering::FSquadData;

inline constexpr std::int32_t k_SquadCapacity = 128;

/// Pawns of one type that are drawn together, from one range of the crowd proxy's slots. It lasts as long as its
/// battle, and reuses the slots of its dead.
class ViewSquadData
{
public:
    ViewSquadData(std::shared_ptr<FSquadData> squadData, Entity squadEntity, std::int32_t capacity, std::int32_t index,
                  std::int32_t typeID);

    [[nodiscard]] bool Creatable() const { return m_LivingCount < std::ssize(m_SquadPawnEntities); }
    [[nodiscard]] std::int32_t LivingCount() const { return m_LivingCount; }

    /// Slots ever handed out.
    [[nodiscard]] std::int32_t CreatedPawnCount() const { return m_CreatedPawnCount; }

    /// By slot. A freed slot still names its last pawn.
    [[nodiscard]] std::span<const Entity> SquadPawnEntities() const { return m_SquadPawnEntities; }

    /// A squad that is not creatable is an InvalidOperationException.
    Entity CreateGpuSkinEntity(const BattleEntitySpawnData& data);

    /// Frees a slot, unless it is free already.
    void OnPawnDead(std::int32_t index);
    void Dispose();

    const std::shared_ptr<FSquadData> fSquadData; ///< Null when the proxy had no room: its pawns are not drawn.
    const Entity SquadEntity;
    const std::int32_t TypeID;
    const std::int32_t Capacity;
    const std::int32_t Index;
    const VPawnData_Squad PawnShareData;

private:
    [[nodiscard]] std::int32_t GetNextPawnIndex();

    std::vector<Entity> m_SquadPawnEntities;
    std::vector<bool> m_Taken;
    Engine::ConcurrentQueue<std::int32_t> m_DeadedEntity; ///< Freed slots, the oldest first.
    std::int32_t m_LivingCount = 0;
    std::int32_t m_CreatedPawnCount = 0;
};

/// The squads of one pawn type.
class SquadList
{
public:
    /// A capacity that is not positive means the usual one.
    SquadList(std::shared_ptr<CrowdUnitAsset> unitAsset, std::int32_t typeID, std::int32_t capacity);

    [[nodiscard]] const std::string& AssetName() const;
    [[nodiscard]] const std::vector<std::unique_ptr<ViewSquadData>>& ListCacheSquad() const { return m_Squads; }
    [[nodiscard]] std::int32_t CreatedPawns() const { return m_CreatedPawns; }

    /// Both give -1 for a clip that the unit lacks.
    [[nodiscard]] std::int32_t GetAnimationIndex(std::string_view state) const;
    [[nodiscard]] float GetAnimationTime(std::int32_t index) const;

    /// The first squad with room, or a new one.
    [[nodiscard]] ViewSquadData& GetTargetFSquadData();
    Entity CreateGpuSkinEntity(const BattleEntitySpawnData& data);

    const std::shared_ptr<CrowdUnitAsset> UnitAsset;
    const std::int32_t TypeID;
    const std::int32_t Capacity;

private:
    std::vector<std::unique_ptr<ViewSquadData>> m_Squads;
    std::int32_t m_CreatedPawns = 0;
};

} // namespace Brn::Core::Battle
