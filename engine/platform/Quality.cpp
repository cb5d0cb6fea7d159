/*
 * Keeps the chosen quality level, the anti-aliasing in force and two buffer scales as shared
 * state. SetCurrent picks a row of a fixed table; the anti-aliasing follows only on request and so
 * may lag behind the level.
 */
#include "engine/platform/Quality.h"

#include "engine/core/Exception.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Quality
{
namespace
{

// Values stand in the order of Level's fields, so both must change together.
const std::array<Level, 6> k_Levels = {{
    {"Very Low", 0, 0, 15, 1, 0.3f, 1, false},
    {"Low", 0, 0, 20, 1, 0.4f, 0, false},
    {"Medium", 1, 0, 20, 1, 0.7f, 0, false},
    {"High", 2, 0, 40, 2, 1.0f, 0, true},
    {"Very High", 3, 2, 70, 2, 1.5f, 0, true},
    {"Ultra", 4, 2, 150, 4, 2.0f, 0, true},
}};

constexpr std::int32_t k_DefaultLevel = 3;

std::int32_t s_Current = k_DefaultLevel;
// Reads the table during start-up, so it must stay below it.
std::int32_t s_AppliedAntiAliasing = k_Levels[k_DefaultLevel].AntiAliasing;
float s_WidthFactor = 1;
float s_HeightFactor = 1;

float ClampFactor(float factor)
{
    // Clamping would let NaN through, so what is not finite becomes 1. Zero and negative factors
    // become 0.01, and 3 becomes 1.
    return std::isfinite(factor) ? std::clamp(factor, 0.01f, 1.0f) : 1.0f;
}

} // namespace

std::span<const Level> Levels()
{
    return k_Levels;
}

std::int32_t Current()
{
    return s_Current;
}

void SetCurrent(std::int32_t index, bool applyExpensive)
{
    if (index < 0 || index >= static_cast<std::int32_t>(k_Levels.size()))
        throw ArgumentOutOfRangeException(Format("There is no quality level {0}", index));
    s_Current = index;
    // Going from "High" to "Ultra" without this leaves 2 samples in force, not 4.
    if (applyExpensive)
        s_AppliedAntiAliasing = k_Levels[static_cast<std::size_t>(index)].AntiAliasing;
}

std::int32_t AppliedAntiAliasing()
{
    return s_AppliedAntiAliasing;
}

float ScalableWidthFactor()
{
    return s_WidthFactor;
}

float ScalableHeightFactor()
{
    return s_HeightFactor;
}

void ResizeScalableBuffers(float widthFactor, float heightFactor)
{
    s_WidthFactor = ClampFactor(widthFactor);
    s_HeightFactor = ClampFactor(heightFactor);
}

void Reset()
{
    s_Current = k_DefaultLevel;
    s_AppliedAntiAliasing = k_Levels[k_DefaultLevel].AntiAliasing;
    s_WidthFactor = s_HeightFactor = 1;
}

} // namespace Engine::Quality
