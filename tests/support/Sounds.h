#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace Testing
{

/// A mono 16-bit sound file of one level throughout: what a mixer gives back is then that level times its volume.
inline std::string WavOfLevel(float seconds, float level, std::uint32_t rate = 48000)
{
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string file;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            file += static_cast<char>((value >> (8 * index)) & 0xff);
    };
    file += "RIFF";
    put(36 + frames * 2, 4);
    file += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    file += "data";
    put(frames * 2, 4);
    const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(level * 32767)));
    for (std::uint32_t frame = 0; frame < frames; ++frame)
        put(sample, 2);
    return file;
}

} // namespace Testing
