/*
 * Converts hexagon cells to and from world positions, keys and the offset layout, and steps,
 * measures and lists cells around a centre. World conversions, spacing and the inside test derive
 * from one stored inner radius, so InitSize comes first when the size is not 1. Rings and ranges
 * are walked with HexGridMoveNext, whose direction table fixes the order of their cells.
 */
#include "foundation/hexgrid/HexUtils.h"

#include <cmath>

namespace TqGame::HexGrid::HexUtils
{
namespace
{

using namespace Engine;

constexpr float k_SectorDegrees = 60;

float s_InnerRadius = 1;

/// Coordinates are worked out in 64 bits and wrap into a cell.
HexGrid Wrapped(std::int64_t x, std::int64_t z)
{
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(z)};
}

/// Rounds each coordinate, then lets the one that moved furthest restore the sum of zero.
HexGrid Round(float q, float r)
{
    // The y slot holds the cell's z, and the z slot the derived third coordinate. With q 0.45 and
    // r 0.3 the rounded values are 0, 0 and -1; x moved furthest, so it becomes 1 and the cell is
    // (1, 0). When the third moved furthest nothing is mended, as it is not returned.
    const glm::dvec3 exact(q, r, -q - r);
    glm::dvec3 rounded(std::nearbyint(exact.x), std::nearbyint(exact.y), std::nearbyint(exact.z));
    const glm::dvec3 moved = glm::abs(rounded - exact);
    if (moved.x > moved.y && moved.x > moved.z)
        rounded.x = -rounded.y - rounded.z;
    else if (moved.y > moved.z)
        rounded.y = -rounded.x - rounded.z;
    return {TruncateToInt(rounded.x), TruncateToInt(rounded.y)};
}

void AppendRing(HexGrid center, std::int32_t radius, std::vector<HexGrid>& cells)
{
    if (radius == 0)
        cells.push_back(center);

    // Starts at the lower left corner and walks six sides of `radius` steps, adding each cell
    // after the move, so the corner itself comes last. Radius 2 gives 12 cells; a negative radius
    // gives none.
    HexGrid cell = HexGridMoveNext(center, E_HexDirection::LeftDown, radius);
    for (std::size_t side = 1; side < HexDirOffset.size(); ++side)
    {
        for (std::int32_t step = 0; step < radius; ++step)
            cells.push_back(cell = HexGridMoveNext(cell, static_cast<E_HexDirection>(side), 1));
    }
}

} // namespace

void InitSize(float InnerRadius)
{
    s_InnerRadius = InnerRadius;
}

float HexGridInnerRadius()
{
    return s_InnerRadius;
}

float HexGridOuterRadius()
{
    return s_InnerRadius * OutterToInner;
}

float ColumnLength()
{
    return s_InnerRadius * 2;
}

float RowLength()
{
    return HexGridOuterRadius() * 1.5f;
}

Vector3 HexCoordineToWorldPos_V3(HexGrid cell)
{
    return Utils::ToVec3ByXZ(HexCoordineToWorldPos_V2(cell));
}

Vector2 HexCoordineToWorldPos_V2(HexGrid cell)
{
    const Vector2 xz = ToInt2(cell);
    // Each row up shifts x by half a column. With inner radius 1, cell (1, 2) lies at x 4 and
    // about 3.46 along z.
    return {ColumnLength() * xz.x + HexGridInnerRadius() * xz.y, RowLength() * xz.y};
}

HexGrid WorldPosToHexGrid(Vector3 worldPos)
{
    return WorldPosToHexGrid(worldPos.x, worldPos.z);
}

HexGrid WorldPosToHexGrid(float worldX, float worldZ)
{
    constexpr float k_InverseSqrt3 = 0.57735026f;
    constexpr float k_OneThird = 0.33333334f;
    constexpr float k_TwoThirds = 0.6666667f;
    // Solves the equations of HexCoordineToWorldPos_V2 for the cell: x 4 and z 3.46 at inner
    // radius 1 lead back to (1, 2).
    return Round((worldX * k_InverseSqrt3 - worldZ * k_OneThird) / HexGridOuterRadius(),
                 worldZ * k_TwoThirds / HexGridOuterRadius());
}

E_HexDirection GetHexGridDirection(Vector3 center, Vector3 targetPos)
{
    using enum E_HexDirection;
    // The angle limits only pick upper, side or lower; this picks the half. A target with the
    // centre's own x counts as left.
    const bool isRight = targetPos.x > center.x;
    const float angle = Angle(k_Forward, targetPos - center);
    if (angle <= k_SectorDegrees)
        return isRight ? RightUp : LeftUp;
    if (angle <= 2 * k_SectorDegrees)
        return isRight ? Right : Left;
    return isRight ? RightDown : LeftDown;
}

HexGrid HexGridMoveNext(HexGrid from, E_HexDirection dri, std::int32_t stepLength)
{
    const Int3 offset = HexDirOffset[CheckIndex(static_cast<std::int32_t>(dri), HexDirOffset.size())];
    // Widened so that neither the product nor the sum overflows. A negative count walks the
    // opposite way.
    const std::int64_t steps = stepLength;
    return Wrapped(from.x() + steps * offset.x, from.z() + steps * offset.z);
}

std::int32_t Distance(HexGrid a, HexGrid b)
{
    const std::int64_t dx = std::int64_t{b.x()} - a.x();
    const std::int64_t dz = std::int64_t{b.z()} - a.z();
    // The third difference is -(dx + dz), and the largest of the three equals the other two
    // together, so the sum is even. For dx 2 and dz -1 it is (2 + 1 + 1) / 2 = 2.
    return static_cast<std::int32_t>((std::abs(dx) + std::abs(dz) + std::abs(dx + dz)) / 2);
}

bool IsValidHexGrid(Int3 pos)
{
    // The first operand makes the whole sum 64-bit, so a sum that would wrap to zero is not
    // accepted.
    return std::int64_t{pos.x} + pos.y + pos.z == 0;
}

bool IsInnerHexGrid(Vector3 position, HexGrid cell)
{
    return IsInnerHexGrid(position, HexCoordineToWorldPos_V3(cell));
}

bool IsInnerHexGrid(Vector3 position, Vector3 center)
{
    const float distance = glm::distance(position, center);
    if (distance > HexGridOuterRadius())
        return false;
    if (distance <= HexGridInnerRadius())
        return true;

    // Between the two radii the answer depends on direction. Corners lie every 60 degrees from
    // forward and edge middles 30 degrees past them; the edge is at the inner radius there and at
    // the outer radius by a corner.
    const float fromCorner = std::fmod(Angle(k_Forward, position - center), k_SectorDegrees);
    const float fromEdgeMiddle = std::abs(fromCorner - k_SectorDegrees / 2);
    return distance <= HexGridInnerRadius() / std::cos(fromEdgeMiddle * k_DegreesToRadians);
}

void FindCircleGrid(HexGrid centerPos, std::int32_t radius, std::vector<HexGrid>& resultL)
{
    resultL.clear();
    AppendRing(centerPos, radius, resultL);
}

void GetRangeGrid(HexGrid hexGrid, std::int32_t range, std::vector<HexGrid>& resultL)
{
    resultL.clear();
    // Range 2 gives 1 + 6 + 12 = 19 cells, nearest ring first; a negative range leaves the list
    // empty.
    for (std::int32_t radius = 0; radius <= range; ++radius)
        AppendRing(hexGrid, radius, resultL);
}

std::int64_t ToInt(HexGrid cell)
{
    return Utils::Int2ToLong(cell.x(), cell.z());
}

Int2 ToInt2(HexGrid cell)
{
    return {cell.x(), cell.z()};
}

Int2 ToVector2Int(HexGrid cell)
{
    return ToInt2(cell);
}

Int3 ToInt3(HexGrid cell)
{
    return {cell.x(), cell.y(), cell.z()};
}

Int3 ToVector3Int(HexGrid cell)
{
    return ToInt3(cell);
}

HexGrid ToHexGrid(std::int64_t key)
{
    return HexGrid(Utils::LongToInt2(key));
}

HexGrid ToHexGrid(Int2 xz)
{
    return HexGrid(xz);
}

HexGrid ToHexGrid(Int3 cube)
{
    return HexGrid(cube);
}

Int2 ToViewCoordiante(HexGrid cell)
{
    return ToViewCoordiante(ToInt3(cell));
}

Int2 ToViewCoordiante(Int3 cube)
{
    // As y is -x - z, this is x plus half the row: cube (1, -3, 2) becomes column 2, row 2.
    return ToInt2(Wrapped((std::int64_t{cube.x} - cube.y) / 2, cube.z));
}

HexGrid ToCubeCoordiante(Int2 offset)
{
    return ToCubeCoordiante(offset.x, offset.y);
}

HexGrid ToCubeCoordiante(std::int32_t column, std::int32_t row)
{
    return Wrapped(std::int64_t{column} - row / 2, row);
}

} // namespace TqGame::HexGrid::HexUtils
