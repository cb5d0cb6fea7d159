/*
 * Turns render steps of varying length into logic frames of fixed length, and holds the battle
 * state and clock that the accessors read. Update adds each step to the time owed. Once more than
 * a period is owed it starts a logic frame, which advances the counter, ends the work in
 * JobManager and then runs the callback. Logic systems compare a counter of their own with the
 * clock through NeedUpdate.
 */
#include "battle/state/BattleState.h"

#include "foundation/utils/Logger.h"

namespace Brn::Core::Battle
{

void BattleJobManager::Complete()
{
    try
    {
        for (const Engine::JobHandle& job : m_JobHandle)
            job.Complete();
        for (const std::shared_future<void>& task : m_TaskHandle)
            task.get();
    }
    catch (...)
    {
        TqGame::Logger::LogException();
    }
    // Cleared after a failure too, so the next logic frame does not meet the same failed work
    // again.
    m_JobHandle.clear();
    m_TaskHandle.clear();
    // The list is moved out first, so a task added during the loop lands in the emptied member and
    // does not disturb the iteration.
    for (const Engine::Task<>& task : std::exchange(m_AsyncTaskHandle, {}))
        task.Forget();
}

BattleState& BattleState::Current()
{
    static BattleState s_State;
    return s_State;
}

namespace BattleDotsUtils
{
namespace
{

constexpr std::int32_t k_DefaultLogicFrameCountPerSeconds = 10;

struct Clock
{
    float GameTime = 0;
    float DeltaTime = 0;
    float InLogicProgressTime = 0;
    std::int32_t Frame = 0;
    float LogicPassingTime = 0;
    float LogicFrameStartGameTime = 0;
    float ViewProgress = 0;
};

Clock s_Clock;

void UpdateLogicFrame()
{
    ++s_Clock.Frame;
    s_Clock.LogicFrameStartGameTime = s_Clock.GameTime;
    s_Clock.LogicPassingTime += LogicFrameDeltaTime();
    JobManager.Complete();
    if (OnLogicFrameUpdate())
        OnLogicFrameUpdate()();
}

} // namespace

std::shared_ptr<Code::Battle::BattleHitColorSetting> HitColorSetting;
bool BlobShadow = true;
std::int32_t LogicFrameCountPerSeconds = k_DefaultLogicFrameCountPerSeconds;
BattleJobManager JobManager;

bool Inited()
{
    return BattleState::Current().Inited;
}

std::int32_t MaxEntityCount()
{
    return BattleState::Current().MaxEntityCount;
}

Int3 MapSize()
{
    return BattleState::Current().MapSize;
}

FlowFiledMap PathFindMap()
{
    return BattleState::Current().PathFindMap;
}

const Engine::Action<>& OnLogicFrameUpdate()
{
    return BattleState::Current().OnLogicFrameUpdate;
}

void Update(float deltaTime)
{
    s_Clock.GameTime += deltaTime;
    s_Clock.DeltaTime = deltaTime;

    const float period = LogicFrameDeltaTime();
    float progress = s_Clock.InLogicProgressTime + deltaTime;
    if (progress > period)
    {
        progress -= period;
        // Callbacks read at most one period here; the full remainder is stored after them. With a
        // period of 0.1, 0.05 owed and a step of 0.3, they read 0.1, then 0.25 is kept and the
        // next call starts another frame.
        s_Clock.InLogicProgressTime = std::min(period, progress);
        UpdateLogicFrame();
    }
    s_Clock.InLogicProgressTime = progress;
    s_Clock.ViewProgress = Saturate((s_Clock.GameTime - s_Clock.LogicFrameStartGameTime) / LogicFrameDeltaTime());
}

bool NeedUpdate(std::int32_t& selfFrame)
{
    if (selfFrame >= s_Clock.Frame)
        return false;
    // One frame at a time: a counter three frames behind gets true from three calls.
    ++selfFrame;
    return true;
}

float GameTime()
{
    return s_Clock.GameTime;
}

float DeltaTime()
{
    return s_Clock.DeltaTime;
}

std::int32_t Frame()
{
    return s_Clock.Frame;
}

float LogicFrameDeltaTime()
{
    // A rate of 10 gives 0.1; a rate of 0 gives infinity, and Update then starts no logic frame.
    return 1 / static_cast<float>(LogicFrameCountPerSeconds);
}

float LogicPassingTime()
{
    return s_Clock.LogicPassingTime;
}

float LogicFrameStartGameTime()
{
    return s_Clock.LogicFrameStartGameTime;
}

float InLogicProgressTime()
{
    return s_Clock.InLogicProgressTime;
}

float ViewProgress()
{
    return s_Clock.ViewProgress;
}

void ResetLogicPassingTime()
{
    s_Clock.LogicPassingTime = 0;
}

void ResetClock()
{
    s_Clock.LogicPassingTime = 0;
    s_Clock.GameTime = 0;
    s_Clock.Frame = 0;
}

void ClearClock()
{
    s_Clock = {};
    LogicFrameCountPerSeconds = k_DefaultLogicFrameCountPerSeconds;
}

} // namespace BattleDotsUtils
} // namespace Brn::Core::Battle
