/*
 * Checks that pauses nest, that a scale set during a pause acts at once, and that restarting the
 * manager does not lose the scale.
 */
#include "app/managers/time/TimeManager.h"
#include "engine/core/Time.h"
#include "tests/app/support/AppTest.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::TqTime;

namespace
{

struct TimeScale : AppTest
{
    TimeManager& Time = Start<TimeManager>();
};

} // namespace

TEST_F(TimeScale, APauseLastsUntilEveryPauseIsResumed)
{
    Time.SetTimeScale(1.5f);
    Time.Pause();
    Time.Pause();
    Time.Resume();
    // Two pauses less one resume leave a depth of one, so the engine stays at 0.
    EXPECT_EQ(Engine::Time::Scale(), 0);
    Time.Resume();
    EXPECT_EQ(Engine::Time::Scale(), 1.5f);

    Time.Resume(); // unmatched: ignored, and no depth is owed for later
    Time.Pause();
    Time.Resume();
    EXPECT_EQ(Engine::Time::Scale(), 1.5f);
    EXPECT_EQ(Time.Depth(), 0);
}

TEST_F(TimeScale, ASetScaleActsDuringAPauseAndIsAppliedAgainAtItsEnd)
{
    Time.Pause();
    Time.SetTimeScale(2);
    EXPECT_EQ(Engine::Time::Scale(), 2);
    // Changes the engine without the manager's knowledge, to show whether the next call writes to
    // it again.
    Engine::Time::SetScale(0.25f);
    Time.SetTimeScale(2); // the value it has: the engine is left alone
    EXPECT_EQ(Engine::Time::Scale(), 0.25f);
    Time.Resume();
    EXPECT_EQ(Engine::Time::Scale(), 2);
}

TEST_F(TimeScale, ARestartDuringAPauseKeepsTheScaleToResumeTo)
{
    Engine::Time::SetScale(0.5f);
    Stop<TimeManager>();
    Start<TimeManager>();
    EXPECT_EQ(Time.TimeScale(), 0.5f);

    Time.Pause();
    // The engine's scale is 0 here, and the restart must not take that for the scale to resume to.
    Stop<TimeManager>();
    Start<TimeManager>();
    Time.Resume();
    EXPECT_EQ(Engine::Time::Scale(), 0.5f);
}
