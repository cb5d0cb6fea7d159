#pragma once

#include "engine/core/Delegate.h"

#include <span>

namespace Engine
{

class AudioSource;

/// Mixes the running audio sources, at the end of every frame, for as long as that frame took in unscaled time. The
/// mix goes to the sound device when there is one; without, the game runs silent and keeps the same time.
namespace AudioMixer
{

inline constexpr int k_SampleRate = 48000;
inline constexpr int k_Channels = 2;

/// Opens the output on first use. False when the system has no sound device.
[[nodiscard]] bool HasDevice();

/// Hears every mixed block, interleaved stereo, on the main thread. One listener; null removes it.
void SetTap(Action<std::span<const float>> tap);

/// For the sources.
void Add(AudioSource& source);
void Remove(AudioSource& source);

/// For the clips: decodes a file to interleaved stereo at the mixer's rate. An InvalidDataException when it cannot.
[[nodiscard]] std::vector<float> Decode(std::span<const std::byte> file);

} // namespace AudioMixer
} // namespace Engine
