#pragma once

#include "battle/data/BattleMath.h"

#include <span>

namespace Engine
{
class Texture;
}

/// The terrain's heights: one texel for each world unit from the origin, with red + green / 100 as its height. There
/// is a base map, as loaded, and a working map that blocks are raised on. They outlive battles. Jobs may read them.
namespace Brn::Core::Battle::BattleDotsUtils
{

/// A texture that is not readable 8-bit colour is an ArgumentException.
void SetHeightMap(const Engine::Texture& texture);
void ReleaseHeightMap();

/// The working map, bottom row first.
[[nodiscard]] std::span<const Engine::Color32> HeightMapColors();
[[nodiscard]] std::int32_t MapTextureWidth();
[[nodiscard]] std::int32_t MapTextureHeight();

[[nodiscard]] Int2 GetMapCoord(Vector2 positionXZ);

/// Bilinear, of the working map. It keeps its level up to the border, and is 0 beyond.
[[nodiscard]] float GetMapHeight(Vector2 positionXZ);

/// Bilinear, of the base map. It falls toward 0 at the border.
[[nodiscard]] float GetGroundHeight(Vector2 positionXZ);

/// Sets a rectangle of the working map to the base map plus `updateHeight`, so 0 restores it.
void UpdateBlockHeightMap(Vector2 position, Int2 size, float updateHeight);

} // namespace Brn::Core::Battle::BattleDotsUtils
