#pragma once

#include <chrono>
#include <cstdint>

/// The engine's clocks, in seconds. Frame values belong to the main thread; the real-time ones to any thread.
namespace Engine::Time
{

/// The longest step that a frame may take: a longer stall, such as a breakpoint or a spell in the background, does not
/// reach the game as one huge step.
inline constexpr float k_MaximumDelta = 1.0f / 3;

/// Frames begun so far.
[[nodiscard]] std::int32_t FrameCount();

/// Game time at the start of this frame, and the step that led to it. Both follow the time scale.
[[nodiscard]] double Now();
[[nodiscard]] float Delta();

[[nodiscard]] double UnscaledNow();
[[nodiscard]] float UnscaledDelta();

/// Takes effect in the next frame. A negative scale, or one that is no number, is 0.
[[nodiscard]] float Scale();
void SetScale(float scale);

/// Time since the runtime started. Under a manual clock it moves only with the frames.
[[nodiscard]] double RealtimeSinceStartup();

/// The date and time of day. A manual clock moves it with the frames too.
[[nodiscard]] std::chrono::system_clock::time_point UtcNow();
void SetUtcNow(std::chrono::system_clock::time_point now);

/// For the runtime: back to frame 0, on the machine's clock or a manual one.
void Reset(bool manualClock);

/// For the runtime: begins a frame `unscaledDelta` seconds after the last.
void BeginFrame(float unscaledDelta);

} // namespace Engine::Time
