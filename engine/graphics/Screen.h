#pragma once

#include "engine/math/Math.h"

#include <optional>

/// The surface that the game is shown on, in pixels from its bottom left. It has a size without a device too.
namespace Engine::Screen
{

[[nodiscard]] Int2 Size();
[[nodiscard]] inline std::int32_t Width()
{
    return Size().x;
}
[[nodiscard]] inline std::int32_t Height()
{
    return Size().y;
}

/// A window calls this as it is resized; off-screen, anyone may. At least one pixel each way.
void SetSize(Int2 size);

/// The part that no notch or system bar covers: all of it, unless one is set.
[[nodiscard]] Rect SafeArea();
void SetSafeArea(std::optional<Rect> area);

/// Pixels to the inch; 0 when unknown.
[[nodiscard]] float Dpi();
void SetDpi(float dpi);

} // namespace Engine::Screen
