/*
 * Keeps scaled game time in a plain struct and the clocks that other threads may read in atomics.
 * BeginFrame feeds both: it adds the scaled step to the game time and the raw step to the unscaled
 * sum. Under a manual clock, RealtimeSinceStartup and UtcNow are derived from that sum, so they
 * advance with BeginFrame instead of the machine.
 */
#include "engine/core/Time.h"

#include <atomic>

namespace Engine::Time
{
namespace
{

using std::chrono::steady_clock;
using std::chrono::system_clock;
using Seconds = std::chrono::duration<double>;

struct FrameTime
{
    std::int32_t Count = 0;
    double Now = 0;
    float Delta = 0;
    float UnscaledDelta = 0;
    float Scale = 1;
};

FrameTime s_Frame;
std::atomic<double> s_UnscaledNow = 0;
std::atomic<bool> s_ManualClock = false;
std::atomic<steady_clock::time_point> s_Start = steady_clock::now();
std::atomic<system_clock::duration> s_UtcOffset = system_clock::duration::zero();

system_clock::time_point UnadjustedUtcNow()
{
    if (!s_ManualClock)
        return system_clock::now();
    return system_clock::time_point(std::chrono::round<system_clock::duration>(Seconds(s_UnscaledNow.load())));
}

} // namespace

std::int32_t FrameCount()
{
    return s_Frame.Count;
}

double Now()
{
    return s_Frame.Now;
}

float Delta()
{
    return s_Frame.Delta;
}

double UnscaledNow()
{
    return s_UnscaledNow;
}

float UnscaledDelta()
{
    return s_Frame.UnscaledDelta;
}

float Scale()
{
    return s_Frame.Scale;
}

void SetScale(float scale)
{
    // NaN fails this comparison too, so it ends as 0 like a negative scale.
    s_Frame.Scale = scale > 0 ? scale : 0;
}

double RealtimeSinceStartup()
{
    return s_ManualClock ? s_UnscaledNow.load() : Seconds(steady_clock::now() - s_Start.load()).count();
}

system_clock::time_point UtcNow()
{
    return UnadjustedUtcNow() + s_UtcOffset.load();
}

void SetUtcNow(system_clock::time_point now)
{
    s_UtcOffset = now - UnadjustedUtcNow();
}

void Reset(bool manualClock)
{
    s_Frame = {};
    s_UnscaledNow = 0;
    s_ManualClock = manualClock;
    s_Start = steady_clock::now();
    s_UtcOffset = system_clock::duration::zero();
    // SetUtcNow reads the clock mode and the unscaled sum, so both must be set by now. The offset
    // carries the manual clock from the epoch to today.
    if (manualClock)
        SetUtcNow(system_clock::now());
}

void BeginFrame(float unscaledDelta)
{
    ++s_Frame.Count;
    s_Frame.UnscaledDelta = unscaledDelta;
    // A step of 0.02 at scale 0.5 moves Now by 0.01 and UnscaledNow by 0.02.
    s_Frame.Delta = unscaledDelta * s_Frame.Scale;
    s_Frame.Now += s_Frame.Delta;
    s_UnscaledNow = s_UnscaledNow + unscaledDelta;
}

} // namespace Engine::Time
