/*
 * Finds the entities in a box of the map whose layers fit a mask. Query searches in the caller's
 * thread, while QueryInParallel queues a request for the next update. There OnUpdate takes the
 * whole queue, RunBatch searches with one job item for each request, and Answer hands over the
 * results in queue order. Both ways share AreaBox and Search, so they match by the same rules. The
 * mutex is not held during the callbacks, which may therefore queue new requests.
 */
#include "battle/system/logic/LPawnQuadTreeQuerySystem.h"

#include "battle/pawn/PawnFactory.h"
#include "battle/system/logic/LPawnSyncQuadTreeSystem.h"
#include "ecs/EcsUtils.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace TqGame::Utils;
using Spatial::AABB2D;

namespace Brn::Core::Battle
{
namespace
{

std::mutex s_Mutex;
LPawnQuadTreeQuerySystem* s_Current = nullptr;

/// The ground plane of a world box, truncated to whole units and clamped to the map.
AABB2D AreaBox(Vector3 min, Vector3 max)
{
    const Int3 mapSize = BattleDotsUtils::MapSize();
    return AABB2D::MinMax(glm::max(ToInt2(XZ_float(min)), 0), glm::min(ToInt2(XZ_float(max)), {mapSize.x, mapSize.z}));
}

template <typename Found>
void Search(const LPawnSyncQuadTreeSystem& snapshot, const AABB2D& box, std::int32_t layerMask, const Found& found)
{
    snapshot.ForEachInRange(box, [&](const EntityGridInfo& row) {
        // A row passes only if all its layers are in the mask. With mask 6, a row of layers 2
        // passes and one of layers 10 fails because of bit 8; a row without layers passes under
        // any mask.
        if ((row.LayerMask() & ~layerMask) == 0)
            found(row.EntityGuid);
    });
}

/// Each request has an entity of its own, so the requests of a batch can run side by side.
void LQuadTreeQueryJob(const LPawnSyncQuadTreeSystem& snapshot, EntityStore& store, const QuadTreeQueryParallel& query)
{
    auto& buffer = store.Buffer<LQueryResultBuffer>(query.QueryEntity);
    std::int32_t count = 0;
    Search(snapshot, query.bounds, query.layerMask, [&](std::int64_t guid) {
        // The buffer grows but is not shrunk. After 5 results and then 2, it still has 5 entries,
        // the last 3 of them stale, so readers must go by the stored count.
        if (count == std::ssize(buffer))
            buffer.emplace_back();
        buffer[count++].EntityGuid = guid;
    });
    store.Set(query.QueryEntity, LQueryResut{count});
}

} // namespace

void QuadTreeQuery::Prepare(std::int32_t length)
{
    for (; length > 0; --length)
        std::make_shared<QuadTreeQuery>()->Release();
}

void QuadTreeQuery::SetParam(std::shared_ptr<IQuadTreeQueryParam> param)
{
    QueryParam = std::move(param);
    // The box is fixed here, while the layer mask is read from the parameter later, in ToParallel.
    bounds = AreaBox(Param().min(), Param().max());
}

void QuadTreeQuery::CheckQueryEntity()
{
    // True for a request that has no entity yet, and for a pooled one whose entity no longer has
    // the buffer.
    if (!TqGame::TqEcs::EcsUtils::HasComponent<LQueryResultBuffer>(QueryEntity))
        QueryEntity = BattleDotsUtils::CreateQueryEntity();
}

void QuadTreeQuery::QueryFinish(std::span<const LQueryResultBuffer> buffer, std::int32_t length) const
{
    if (length < 1)
        return;
    std::vector<std::int64_t>& guids = result();
    guids.clear();
    for (const LQueryResultBuffer& found : buffer.first(std::min<std::size_t>(length, buffer.size())))
        guids.push_back(found.EntityGuid);
    Param().OnQueryFinish();
}

void QuadTreeQuery::QueryFinish() const
{
    result().clear();
    Param().OnQueryFinish();
}

LPawnQuadTreeQuerySystem::LPawnQuadTreeQuerySystem(World& world) : System(world)
{
    const std::scoped_lock lock(s_Mutex);
    s_Current = this;
}

LPawnQuadTreeQuerySystem* LPawnQuadTreeQuerySystem::Current()
{
    const std::scoped_lock lock(s_Mutex);
    return s_Current;
}

void LPawnQuadTreeQuerySystem::OnDestroy()
{
    const std::scoped_lock lock(s_Mutex);
    // A newer system may already have taken the place, and must then stay current.
    if (s_Current == this)
        s_Current = nullptr;
}

void LPawnQuadTreeQuerySystem::Query(Vector3 min, Vector3 max, std::int32_t layerMask,
                                     std::vector<std::int64_t>& result) const
{
    result.clear();
    Search(*GetWorld().Find<LPawnSyncQuadTreeSystem>(), AreaBox(min, max), layerMask,
           [&](std::int64_t guid) { result.push_back(guid); });
}

bool LPawnQuadTreeQuerySystem::QueryInParallel(std::shared_ptr<IQuadTreeQueryParam> param)
{
    const std::scoped_lock lock(s_Mutex);
    if (!s_Current)
        return false;
    const std::shared_ptr<QuadTreeQuery> request = QuadTreeQuery::Get();
    // This calls the parameter's min and max under the lock, so they must not call Current or
    // QueryInParallel, which would lock the same mutex again.
    request->SetParam(std::move(param));
    s_Current->m_QueryQueue.push_back(request);
    return true;
}

void LPawnQuadTreeQuerySystem::OnUpdate()
{
    const ScopeExit forget([this] { m_TempQuerySource.clear(); });
    {
        const std::scoped_lock lock(s_Mutex);
        // Requests queued by the callbacks go into the other list and wait for the next update, so
        // the loop below is not disturbed.
        m_TempQuerySource.swap(m_QueryQueue);
    }

    // Without a completed snapshot the requests are not kept for later; they are answered as
    // having found nothing.
    const bool hasSnapshot = GetWorld().Find<LPawnSyncQuadTreeSystem>()->IsCompleted();
    if (hasSnapshot)
        RunBatch();

    for (const auto& request : m_TempQuerySource)
    {
        Log::Guard([&] { Answer(*request, hasSnapshot); });

        // The callback may have ended the battle, and then the request's entity must not reach the next one's pool.
        if (!GetWorld().IsAlive())
            return;
        // Otherwise the pooled request would keep the parameter alive until its next use.
        request->QueryParam.reset();
        request->Release();
    }
}

void LPawnQuadTreeQuerySystem::RunBatch()
{
    m_Batch.clear();
    for (const auto& request : m_TempQuerySource)
    {
        // Entities are created and masks read here, before the jobs start, so the jobs do neither.
        request->CheckQueryEntity();
        m_Batch.push_back(request->ToParallel());
    }

    const LPawnSyncQuadTreeSystem& snapshot = *GetWorld().Find<LPawnSyncQuadTreeSystem>();
    // The items use locals by reference and Answer reads their counts right afterwards, so this
    // call must not return before they have all ended.
    Jobs::ParallelFor(static_cast<std::int32_t>(m_Batch.size()), 1, [&](std::int32_t index, std::int32_t) {
        LQuadTreeQueryJob(snapshot, Entities(), m_Batch[index]);
    });
}

void LPawnQuadTreeQuerySystem::Answer(const QuadTreeQuery& request, bool wasRun) const
{
    // If the batch was not run, the entity may be unset or hold the count of an earlier use, so it
    // is not read.
    const std::int32_t count = wasRun ? Entities().Get<LQueryResut>(request.QueryEntity).QueryCount : 0;
    if (count > 0)
        request.QueryFinish(Entities().Buffer<LQueryResultBuffer>(request.QueryEntity), count);
    else
        request.QueryFinish();
}

} // namespace Brn::Core::Battle
