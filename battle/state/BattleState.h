#pragma once

#include "battle/data/BattleMath.h"
#include "battle/data/BattleSetting.h"
#include "engine/jobs/JobHandle.h"

namespace Brn::Core::Battle
{

/// Stands in for flow-field path finding: every cell leads to the target.
struct FlowFiledMap
{
    [[nodiscard]] static FlowFiledMap Create(Int2 /*MapSize*/) { return {}; }
    [[nodiscard]] Int2 GetNextWayPoint(Int2 /*cPos*/) const { return TargetPoint; }

    Int2 TargetPoint{};
};

/// Work that has to end before the next logic frame starts. The battle's own systems join their jobs themselves, so
/// this is for the scripts'.
class BattleJobManager
{
public:
    void AddJob(Engine::JobHandle job) { m_JobHandle.push_back(std::move(job)); }
    void AddTask(std::shared_future<void> task) { m_TaskHandle.push_back(std::move(task)); }

    /// A task of the frame loop cannot be waited for by blocking. It runs on, and a failure is logged.
    void AddTask(Engine::Task<> task) { m_AsyncTaskHandle.push_back(std::move(task)); }

    /// The first failure is logged, and the rest of the work is then not waited for.
    void Complete();

private:
    std::vector<Engine::JobHandle> m_JobHandle;
    std::vector<std::shared_future<void>> m_TaskHandle;
    std::vector<Engine::Task<>> m_AsyncTaskHandle;
};

/// What a battle is started with. Only BattleDotsUtils::Init and Dispose write it.
struct BattleState
{
    [[nodiscard]] static BattleState& Current();

    bool Inited = false;
    std::int32_t MaxEntityCount = 0;
    Int3 MapSize{};
    FlowFiledMap PathFindMap;
    Engine::Action<> OnLogicFrameUpdate;
};

/// The battle's limits, switches and clock. Times are seconds.
namespace BattleDotsUtils
{

/// Loaded by the first Init, unless the scripts have set it, and kept across battles.
extern std::shared_ptr<Code::Battle::BattleHitColorSetting> HitColorSetting;
extern bool BlobShadow;
extern std::int32_t LogicFrameCountPerSeconds;
extern BattleJobManager JobManager;

[[nodiscard]] bool Inited();
[[nodiscard]] std::int32_t MaxEntityCount();
[[nodiscard]] Int3 MapSize();
[[nodiscard]] FlowFiledMap PathFindMap();
[[nodiscard]] const Engine::Action<>& OnLogicFrameUpdate();

/// Advances the clock by one render frame, before the world's update. It starts at most one logic frame, so a long
/// step is worked off over the following calls.
void Update(float deltaTime);

/// Whether a counter of logic frames is behind the clock. If so it is advanced by one.
[[nodiscard]] bool NeedUpdate(std::int32_t& selfFrame);

/// The sum of the steps given to Update, and the latest of them.
[[nodiscard]] float GameTime();
[[nodiscard]] float DeltaTime();

/// Logic frames started, the length of one, and the length of them all.
[[nodiscard]] std::int32_t Frame();
[[nodiscard]] float LogicFrameDeltaTime();
[[nodiscard]] float LogicPassingTime();

[[nodiscard]] float LogicFrameStartGameTime();
[[nodiscard]] float InLogicProgressTime();

/// 0 as a logic frame starts, 1 a period later.
[[nodiscard]] float ViewProgress();

/// For Init and Dispose.
void ResetLogicPassingTime();
void ResetClock();

/// For the end of the runtime: the whole clock, and the rate of logic frames, as they were at the start. Dispose leaves
/// the time owed towards the next logic frame, which must not reach into the battles of another runtime.
void ClearClock();

} // namespace BattleDotsUtils
} // namespace Brn::Core::Battle
