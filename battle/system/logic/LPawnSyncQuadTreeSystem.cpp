/*
 * Copies the queried pawns into arrays of fixed size, with a pawn's row and its tree point under
 * the same number, and then rebuilds the tree from this pass alone, so that a hit in the tree
 * leads straight back to its row.
 */
#include "battle/system/logic/LPawnSyncQuadTreeSystem.h"

#include "battle/pawn/BattleRenderManager.h"
#include "ecs/EcsUtils.h"

using namespace Engine;
using namespace TqGame::TqEcs;

namespace Brn::Core::Battle
{

LPawnSyncQuadTreeSystem::LPawnSyncQuadTreeSystem(World& world)
    : BattleLogicSystemBase(world),
      m_QuadTree(Spatial::AABB2D::MinMax({0, 0}, {BattleDotsUtils::MapSize().x, BattleDotsUtils::MapSize().z})),
      m_Rows(BattleDotsUtils::MaxEntityCount()),
      m_Points(m_Rows.size())
{
}

LPawnSyncQuadTreeSystem* LPawnSyncQuadTreeSystem::Current()
{
    return EcsUtils::Inited() ? EcsUtils::CurrentWorld()->Find<LPawnSyncQuadTreeSystem>() : nullptr;
}

void LPawnSyncQuadTreeSystem::RunJob()
{
    const CommonSettingMap& settings = BattleRenderManager::CommonEntitySettingMap();
    m_Count = std::min(mEntityQuery.Count(), static_cast<std::int32_t>(m_Rows.size()));
    mEntityQuery.ForEachChunk([&](const QueryChunk& chunk) {
        const CommonSettingData setting = settings[chunk.Shared<LPawnData_Setting>().TypeID];
        std::int32_t row = chunk.BaseIndex();
        chunk.ForEach<Entity, LPawnData_Position>([&](Entity pawn, const LPawnData_Position& pose) {
            // Pawns past the limit are skipped, as the arrays keep the size they got at
            // construction.
            if (row >= m_Count)
                return;
            m_Rows[row] = {EcsUtils::ToLong(pawn), setting, pose};
            m_Points[row] = {{pose.Position.x, pose.Position.z}, row};
            ++row;
        });
    });
    // Points past m_Count may be left from a fuller frame, so they stay out of the tree.
    m_QuadTree.ClearAndBulkInsert(std::span(m_Points).first(m_Count));
}

} // namespace Brn::Core::Battle
