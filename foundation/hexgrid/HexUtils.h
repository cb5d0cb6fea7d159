#pragma once

#include "foundation/hexgrid/HexGrid.h"

#include <array>
#include <vector>

/// The grid lies on the world's x-z plane with cell (0, 0) at the origin. Its size is global: main thread only.
namespace TqGame::HexGrid::HexUtils
{

inline constexpr float InnerToOutter = 0.8660254f;
inline constexpr float OutterToInner = 1.1547005f;
inline constexpr float Sqrt_3 = 1.7320508f;

/// One step in cube coordinates, by E_HexDirection.
inline constexpr std::array<Engine::Int3, 7> HexDirOffset = {
    {{0, 0, 0}, {1, -1, 0}, {0, -1, 1}, {-1, 0, 1}, {-1, 1, 0}, {0, 1, -1}, {1, 0, -1}}};

void InitSize(float InnerRadius);
[[nodiscard]] float HexGridInnerRadius(); ///< From a centre to the middle of an edge.
[[nodiscard]] float HexGridOuterRadius(); ///< From a centre to a corner.
[[nodiscard]] float ColumnLength();       ///< Between neighbours in a row.
[[nodiscard]] float RowLength();          ///< Between rows.

[[nodiscard]] Engine::Vector3 HexCoordineToWorldPos_V3(HexGrid cell);
[[nodiscard]] Engine::Vector2 HexCoordineToWorldPos_V2(HexGrid cell);
[[nodiscard]] HexGrid WorldPosToHexGrid(Engine::Vector3 worldPos);
[[nodiscard]] HexGrid WorldPosToHexGrid(float worldX, float worldZ);

/// Never None: the centre itself counts as LeftUp.
[[nodiscard]] E_HexDirection GetHexGridDirection(Engine::Vector3 center, Engine::Vector3 targetPos);
[[nodiscard]] HexGrid HexGridMoveNext(HexGrid from, E_HexDirection dri, std::int32_t stepLength);
[[nodiscard]] std::int32_t Distance(HexGrid a, HexGrid b);
[[nodiscard]] bool IsValidHexGrid(Engine::Int3 pos);

/// Height counts toward the distance from the centre.
[[nodiscard]] bool IsInnerHexGrid(Engine::Vector3 position, HexGrid cell);
[[nodiscard]] bool IsInnerHexGrid(Engine::Vector3 position, Engine::Vector3 center);

/// Replaces `resultL` with the cells at exactly `radius`, counter-clockwise from the bottom.
void FindCircleGrid(HexGrid centerPos, std::int32_t radius, std::vector<HexGrid>& resultL);

/// Replaces `resultL` with the centre and the rings out to `range`.
void GetRangeGrid(HexGrid hexGrid, std::int32_t range, std::vector<HexGrid>& resultL);

[[nodiscard]] std::int64_t ToInt(HexGrid cell);
[[nodiscard]] Engine::Int2 ToInt2(HexGrid cell);
[[nodiscard]] Engine::Int2 ToVector2Int(HexGrid cell);
[[nodiscard]] Engine::Int3 ToInt3(HexGrid cell);
[[nodiscard]] Engine::Int3 ToVector3Int(HexGrid cell);
[[nodiscard]] HexGrid ToHexGrid(std::int64_t key);
[[nodiscard]] HexGrid ToHexGrid(Engine::Int2 xz);
[[nodiscard]] HexGrid ToHexGrid(Engine::Int3 cube);

/// To and from the offset layout (column, row). Both halve toward zero, so for some odd rows they do not undo each
/// other.
[[nodiscard]] Engine::Int2 ToViewCoordiante(HexGrid cell);
[[nodiscard]] Engine::Int2 ToViewCoordiante(Engine::Int3 cube);
[[nodiscard]] HexGrid ToCubeCoordiante(Engine::Int2 offset);
[[nodiscard]] HexGrid ToCubeCoordiante(std::int32_t column, std::int32_t row);

} // namespace TqGame::HexGrid::HexUtils
