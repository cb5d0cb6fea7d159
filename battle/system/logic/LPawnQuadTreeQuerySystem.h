#pragma once

#include "battle/data/BattleDotsData.h"
#include "battle/quadtree/AABB2D.h"
#include "engine/entities/World.h"
#include "foundation/pool/ConcurrentPoolItem.h"

namespace Brn::Core::Battle
{

/// A batched area query, as the scripts ask it.
class IQuadTreeQueryParam
{
public:
    virtual ~IQuadTreeQueryParam() = default;

    /// The box and the mask, as for BattleDotsUtils::QueryEntity.
    [[nodiscard]] virtual Vector3 min() const = 0;
    [[nodiscard]] virtual Vector3 max() const = 0;
    [[nodiscard]] virtual std::int32_t layerMask() const = 0;

    [[nodiscard]] virtual std::vector<std::int64_t>& result() = 0;

    /// On the main thread, once `result` holds the answer.
    virtual void OnQueryFinish() = 0;
};

/// What a job needs of a request.
struct QuadTreeQueryParallel
{
    Spatial::AABB2D bounds;
    std::int32_t layerMask = 0;
    Entity QueryEntity;
};

/// A pooled request. It keeps the entity whose buffer receives its results from one use to the next.
class QuadTreeQuery final : public TqGame::TqTask::ConcurrentPoolItem<QuadTreeQuery>
{
public:
    static void Prepare(std::int32_t length);
    static void ClearPool() { Clear(); }

    void SetParam(std::shared_ptr<IQuadTreeQueryParam> param);
    void CheckQueryEntity();
    [[nodiscard]] QuadTreeQueryParallel ToParallel() const { return {bounds, layerMask(), QueryEntity}; }

    /// Answers with the first `length` guids; does nothing when that is none.
    void QueryFinish(std::span<const LQueryResultBuffer> buffer, std::int32_t length) const;

    /// Answers with nothing found.
    void QueryFinish() const;

    [[nodiscard]] std::int32_t layerMask() const { return Param().layerMask(); }
    [[nodiscard]] std::vector<std::int64_t>& result() const { return Param().result(); }

    Entity QueryEntity;
    std::shared_ptr<IQuadTreeQueryParam> QueryParam;
    Spatial::AABB2D bounds;

private:
    [[nodiscard]] IQuadTreeQueryParam& Param() const { return Engine::Deref(QueryParam, "query parameter"); }
};

/// Answers area queries from the latest snapshot: at once, or in a batch with one parallel job in every update.
class LPawnQuadTreeQuerySystem final : public Engine::System
{
public:
    explicit LPawnQuadTreeQuerySystem(Engine::World& world);

    /// That of the current world; null without one.
    [[nodiscard]] static LPawnQuadTreeQuerySystem* Current();

    void Query(Vector3 min, Vector3 max, std::int32_t layerMask, std::vector<std::int64_t>& result) const;

    /// For any thread, which is why it finds the current system itself. False when there is none.
    static bool QueryInParallel(std::shared_ptr<IQuadTreeQueryParam> param);

private:
    using Requests = std::vector<std::shared_ptr<QuadTreeQuery>>;

    void OnUpdate() override;
    void OnDestroy() override;

    void RunBatch();
    void Answer(const QuadTreeQuery& request, bool wasRun) const;

    Requests m_QueryQueue;      ///< Guarded by the mutex that guards Current.
    Requests m_TempQuerySource; ///< The batch being answered.
    std::vector<QuadTreeQueryParallel> m_Batch;
};

} // namespace Brn::Core::Battle
