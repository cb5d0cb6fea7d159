#pragma once

#include "engine/io/File.h"
#include "engine/math/Math.h"

namespace Engine
{

/// Pixels in memory, bottom row first like everything else on the screen.
struct Bitmap
{
    /// PNG, JPEG and the like. Anything else is an InvalidDataException.
    [[nodiscard]] static Bitmap Decode(std::span<const std::byte> file);
    [[nodiscard]] Bytes EncodePng() const;

    [[nodiscard]] Color32 At(Int2 pixel) const;

    Int2 Size{};
    std::vector<Color32> Pixels;
};

} // namespace Engine
