#pragma once

#include <cstdint>
#include <span>
#include <string>

/// The quality levels a game may switch between, and the scale of the render buffers that follow the screen.
namespace Engine::Quality
{

/// What one level asks of the renderer.
struct Level
{
    std::string Name;
    std::int32_t PixelLights = 0;
    std::int32_t AntiAliasing = 0; ///< Samples; 0 is none.
    float ShadowDistance = 0;      ///< World units; 0 casts none.
    std::int32_t ShadowCascades = 0;
    float LodBias = 1;
    std::int32_t TextureLimit = 0; ///< Mip levels left out of every texture.
    bool SoftParticles = false;
};

/// From the lowest to the highest.
[[nodiscard]] std::span<const Level> Levels();

[[nodiscard]] std::int32_t Current();

/// An index outside the levels is an ArgumentOutOfRangeException. `applyExpensive` lets changes that need resources
/// to be made again (anti-aliasing) take effect at once; otherwise they wait for a change that applies them.
void SetCurrent(std::int32_t index, bool applyExpensive);

/// Whether the anti-aliasing of the current level has reached the renderer.
[[nodiscard]] std::int32_t AppliedAntiAliasing();

/// Width and height factors of the scalable render buffers, each in (0, 1].
[[nodiscard]] float ScalableWidthFactor();
[[nodiscard]] float ScalableHeightFactor();

/// Clamps each to (0, 1]. The first is the width's.
void ResizeScalableBuffers(float widthFactor, float heightFactor);

/// For the runtime.
void Reset();

} // namespace Engine::Quality
