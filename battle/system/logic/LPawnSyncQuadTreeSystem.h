#pragma once

#include "battle/quadtree/PointQuadTree.h"
#include "battle/system/logic/BattleLogicSystemBase.h"

namespace Brn::Core::Battle
{

/// One pawn of the snapshot. It carries copies, so that reading a neighbour needs no lookup and races with no writer.
struct EntityGridInfo
{
    [[nodiscard]] std::int32_t LayerMask() const { return CommonSettingData.LayerMask; }

    std::int64_t EntityGuid = 0;
    Battle::CommonSettingData CommonSettingData;
    LPawnData_Position PawnDataPosition;
};

/// Takes a snapshot of the live pawns once they have moved: a row for each, in query order and up to the battle's
/// limit, and a quad tree of row numbers over their ground positions. Collision and the area queries read it.
class LPawnSyncQuadTreeSystem final : public BattleLogicSystemBase
{
public:
    explicit LPawnSyncQuadTreeSystem(Engine::World& world);

    /// That of the current world; null without one.
    [[nodiscard]] static LPawnSyncQuadTreeSystem* Current();

    [[nodiscard]] const Spatial::PointQuadTree<std::int32_t>& QuadTree() const { return m_QuadTree; }
    [[nodiscard]] std::span<const EntityGridInfo> SortedEntityGridInfoArray() const { return m_Rows; }
    [[nodiscard]] std::int32_t CurrnetAliveEntityCount() const { return m_Count; }

    /// False before the first snapshot, and after one that found no pawn.
    [[nodiscard]] bool IsCompleted() const { return m_Count > 0; }

    /// Calls `visit(row)` for the pawns in a box, in the tree's order.
    template <typename Visit>
    void ForEachInRange(const Spatial::AABB2D& box, Visit&& visit) const
    {
        m_QuadTree.ForEachInRange(box, [&](const auto& found) { visit(m_Rows[found.element]); });
    }

private:
    void RunJob() override;

    PawnQuery<LPawnData_Setting, LPawnData_Position> mEntityQuery{Entities()};
    Spatial::PointQuadTree<std::int32_t> m_QuadTree;
    std::vector<EntityGridInfo> m_Rows;
    std::vector<Spatial::QuadElement<std::int32_t>> m_Points; ///< By row.
    std::int32_t m_Count = 0;
};

} // namespace Brn::Core::Battle
