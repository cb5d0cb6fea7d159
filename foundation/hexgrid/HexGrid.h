/*
 * Holds a hexagon cell as two stored coordinates and derives the third, so the sum of zero cannot
 * be broken. Comparison and hashing both use just the stored pair, which lets a cell serve as a
 * key in unordered containers.
 */
#pragma once

#include "engine/core/Format.h"
#include "foundation/utils/MathUtils.h"

namespace TqGame::HexGrid
{

// The values index HexDirOffset, so the order here must match that table. From Right on they run
// counter-clockwise.
enum class E_HexDirection : std::int32_t
{
    None,
    Right,
    RightUp,
    LeftUp,
    Left,
    LeftDown,
    RightDown
};

/// A cell of a pointy-top hexagon grid, in cube coordinates: x + y + z = 0, and z is the row.
class HexGrid
{
public:
    constexpr HexGrid() = default;
    constexpr HexGrid(std::int32_t x, std::int32_t z) : m_X(x), m_Z(z) {}
    constexpr explicit HexGrid(Engine::Int2 xz) : HexGrid(xz.x, xz.y) {}

    /// The y of `cube` is ignored.
    constexpr explicit HexGrid(Engine::Int3 cube) : HexGrid(cube.x, cube.z) {}

    [[nodiscard]] constexpr std::int32_t x() const { return m_X; }
    // Worked out in 64 bits because negating the lowest 32-bit value would overflow. For x 2 and z
    // -5 it gives 3.
    [[nodiscard]] constexpr std::int32_t y() const { return static_cast<std::int32_t>(-std::int64_t{m_X} - m_Z); }
    [[nodiscard]] constexpr std::int32_t z() const { return m_Z; }

    [[nodiscard]] std::string ToString() const { return Engine::Format("[{0},{1},{2}]", x(), y(), z()); }
    [[nodiscard]] constexpr bool Equals(HexGrid other) const { return *this == other; }
    constexpr bool operator==(const HexGrid&) const = default;

private:
    std::int32_t m_X = 0;
    std::int32_t m_Z = 0;
};

static_assert(sizeof(HexGrid) == 8);

} // namespace TqGame::HexGrid

template <>
struct std::hash<TqGame::HexGrid::HexGrid>
{
    std::size_t operator()(TqGame::HexGrid::HexGrid cell) const
    {
        return std::hash<std::int64_t>{}(TqGame::Utils::Int2ToLong(cell.x(), cell.z()));
    }
};
