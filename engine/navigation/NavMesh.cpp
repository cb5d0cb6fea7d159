/*
 * Turns a map's triangles into a polygon mesh with Recast and finds paths on it with Detour.
 * Building happens once, in the constructor: a temporary builder measures the source, voxelizes
 * it, marks areas and traces polygons, each step using what the last one left, then packs the
 * result into a tile. A query snaps both ends to polygons, searches for a corridor of polygons
 * between them and pulls it straight into corners. Queries on a mesh share its buffers, so they
 * must not overlap.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Exception.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace Engine
{
namespace
{

// Each area takes one bit of the 16-bit polygon flags, so this cannot grow without a wider flag
// type.
constexpr std::int32_t k_AreaCount = 16;
// Per axis, height included: with cells of 0.5 a map may be 2048 units wide and, with layers of
// 0.2, about 819 high.
constexpr float k_MaxCellsAcross = 4096;
constexpr float k_CellHeight = 0.2f;
constexpr int k_MaxEdgeCells = 48;
constexpr float k_MaxEdgeErrorCells = 1.3f;
// Both are areas in cells. With cells of 0.5, an isolated patch below 16 square units is dropped,
// and a region below 100 is merged into a neighbour where possible.
constexpr int k_LeastIslandCells = 64;
constexpr int k_MergeRegionCells = 400;
constexpr float k_DetailSampleCells = 8;
constexpr float k_DetailError = 0.5f;

constexpr int k_SearchNodes = 4096;
constexpr int k_MaxPathLength = 1024;
constexpr Vector3 k_SnapExtents{4, 16, 4};
constexpr float k_CornersPerUnit = 16;

// Weak, so it does not keep a map's mesh in memory: Active gives null once the last owner lets go.
std::weak_ptr<NavMesh> s_Active;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded, const char* problem)
{
    if (!succeeded)
        throw ArgumentException(std::string("The navigation mesh cannot be built: ") + problem + ".");
}

bool IsFinite(Vector3 point)
{
    // One sum tests all three: a NaN or an infinity survives the addition, and opposite infinities
    // add up to NaN. Finite values so large that their sum overflows are refused as well.
    return std::isfinite(point.x + point.y + point.z);
}

/// The library's own arithmetic is built without this project's rounding rules, so its corners may differ from one
/// processor to another in their last bits. A coarse grid hides that, and battles that follow paths repeat.
Vector3 OnCornerGrid(Vector3 corner)
{
    // 2.34 becomes 37.44, rounds to 37 and comes back as 2.3125.
    return glm::round(corner * k_CornersPerUnit) / k_CornersPerUnit;
}

/// Turns triangles into polygons by way of voxels. An area's id in Recast is its index plus 1, since 0 is no ground.
class Builder
{
public:
    explicit Builder(const NavMeshSource& source) : m_Source(source)
    {
        Measure();
        Voxelize();
        MarkAreas();
        TracePolygons();
    }

    void Fill(dtNavMesh& mesh) const
    {
        rcPolyMesh& polygons = *m_Polygons;
        // Undoes the plus 1: area index 3 has id 4 and gets the flag 1 << 3 = 8, the bit that a
        // query's mask is tested against.
        for (int i = 0; i < polygons.npolys; ++i)
            polygons.flags[i] = static_cast<unsigned short>(1 << (polygons.areas[i] - 1));

        dtNavMeshCreateParams params{};
        params.verts = polygons.verts;
        params.vertCount = polygons.nverts;
        params.polys = polygons.polys;
        params.polyAreas = polygons.areas;
        params.polyFlags = polygons.flags;
        params.polyCount = polygons.npolys;
        params.nvp = polygons.nvp;
        params.detailMeshes = m_Detail->meshes;
        params.detailVerts = m_Detail->verts;
        params.detailVertsCount = m_Detail->nverts;
        params.detailTris = m_Detail->tris;
        params.detailTriCount = m_Detail->ntris;
        params.walkableHeight = m_Source.AgentHeight;
        params.walkableRadius = m_Source.AgentRadius;
        params.walkableClimb = m_Source.AgentClimb;
        rcVcopy(params.bmin, polygons.bmin);
        rcVcopy(params.bmax, polygons.bmax);
        params.cs = polygons.cs;
        params.ch = polygons.ch;
        params.buildBvTree = true;

        unsigned char* tile = nullptr;
        int size = 0;
        Require(dtCreateNavMeshData(&params, &tile, &size), "no ground is walkable");
        // With DT_TILE_FREE_DATA the mesh takes over the tile that the library allocated, so it is
        // not freed here.
        Require(dtStatusSucceed(mesh.init(tile, size, DT_TILE_FREE_DATA)), "it has too many polygons");
    }

    /// The box around every polygon.
    [[nodiscard]] std::pair<Vector3, Vector3> PolygonBounds() const
    {
        const float* min = m_Polygons->bmin;
        const float* max = m_Polygons->bmax;
        return {{min[0], min[1], min[2]}, {max[0], max[1], max[2]}};
    }

private:
    // Rounds up: a radius of 0.6 on cells of 0.5 is 1.2, hence 2. The 8-bit type caps the result
    // at 255.
    static int Cells(float length, float cellSize) { return TruncateToInt<std::uint8_t>(std::ceil(length / cellSize)); }

    void Measure()
    {
        const auto& [positions, indices] = std::tie(m_Source.Positions, m_Source.Indices);
        // The emptiness test must come first, because ranges::max needs an element. An index below
        // the position count also proves that positions[0] exists.
        Require(!indices.empty() && indices.size() % 3 == 0 && std::ranges::max(indices) < positions.size() &&
                    std::ranges::all_of(positions, IsFinite),
                "its triangles are malformed");

        rcCalcBounds(&positions[0].x, static_cast<int>(positions.size()), &m_Min.x, &m_Max.x);
        // Flat ground has a box of no height; the extra layer gives the grid room for it.
        m_Max.y += k_CellHeight;
        const Vector3 cells = (m_Max - m_Min) / Vector3(m_Source.CellSize, k_CellHeight, m_Source.CellSize);
        // Bounds the grid's memory before any of it is allocated. A CellSize that is zero,
        // negative or NaN fails the first test, whatever the division gave.
        Require(m_Source.CellSize > 0 && std::max({cells.x, cells.y, cells.z}) <= k_MaxCellsAcross,
                "it has too many cells");
    }

    void Voxelize()
    {
        const std::vector<int> triangles(m_Source.Indices.begin(), m_Source.Indices.end());
        const float* vertices = &m_Source.Positions[0].x;
        const auto vertexCount = static_cast<int>(m_Source.Positions.size());
        const auto count = static_cast<int>(triangles.size() / 3);
        std::vector<unsigned char> areas(count);
        // Triangles that are too steep or face down keep 0 but are still rasterized as solid. The
        // others get the library's own id, which the next step replaces by 1, the id of area 0.
        rcMarkWalkableTriangles(&m_Context, m_Source.MaxSlope, vertices, vertexCount, triangles.data(), count,
                                areas.data());
        std::ranges::replace(areas, RC_WALKABLE_AREA, 1);

        const int height = Cells(m_Source.AgentHeight, k_CellHeight);
        const int climb = Cells(m_Source.AgentClimb, k_CellHeight);
        Int2 grid{};
        rcCalcGridSize(&m_Min.x, &m_Max.x, m_Source.CellSize, &grid.x, &grid.y);
        const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        Require(rcCreateHeightfield(&m_Context, *solid, grid.x, grid.y, &m_Min.x, &m_Max.x, m_Source.CellSize,
                                    k_CellHeight) &&
                    rcRasterizeTriangles(&m_Context, vertices, vertexCount, triangles.data(), areas.data(), count,
                                         *solid, climb),
                "it does not fit in memory");

        // Both filters must run before the compact field is built, as that takes over only spans
        // still marked walkable. They remove spans beside a drop of more than `climb`, then those
        // with less than `height` of headroom.
        rcFilterLedgeSpans(&m_Context, height, climb, *solid);
        rcFilterWalkableLowHeightSpans(&m_Context, height, *solid);
        Require(rcBuildCompactHeightfield(&m_Context, height, climb, *solid, *m_Open), "it does not fit in memory");
    }

    void MarkAreas()
    {
        // Obstacles come before the erosion, so that the walker's radius is kept clear of them as
        // it is of the map's edges.
        for (const Bounds& obstacle : m_Source.Obstacles)
            Mark(obstacle, RC_NULL_AREA);
        Require(rcErodeWalkableArea(&m_Context, Cells(m_Source.AgentRadius, m_Source.CellSize), *m_Open),
                "it does not fit in memory");
        // Boxes relabel only ground that is still walkable; where two overlap, the later one wins.
        for (const NavMeshSource::Area& area : m_Source.Areas)
            Mark(area.Box, static_cast<unsigned char>(CheckIndex(area.Index, k_AreaCount) + 1));
    }

    void Mark(const Bounds& box, unsigned char area)
    {
        Require(IsFinite(box.Min()) && IsFinite(box.Max()), "a box is malformed");
        // Recast turns these corners into integer cell numbers. Clamping them to just outside the
        // grid keeps a huge box from overflowing those, and it still covers the whole map.
        const Vector3 min = glm::clamp(box.Min(), m_Min - 1.0f, m_Max + 1.0f);
        const Vector3 max = glm::clamp(box.Max(), m_Min - 1.0f, m_Max + 1.0f);
        rcMarkBoxArea(&m_Context, &min.x, &max.x, area, *m_Open);
    }

    void TracePolygons()
    {
        const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
        Require(rcBuildDistanceField(&m_Context, *m_Open) &&
                    rcBuildRegions(&m_Context, *m_Open, 0, k_LeastIslandCells, k_MergeRegionCells) &&
                    rcBuildContours(&m_Context, *m_Open, k_MaxEdgeErrorCells, k_MaxEdgeCells, *contours) &&
                    contours->nconts > 0,
                "no ground is walkable");
        Require(rcBuildPolyMesh(&m_Context, *contours, DT_VERTS_PER_POLYGON, *m_Polygons) &&
                    rcBuildPolyMeshDetail(&m_Context, *m_Polygons, *m_Open, k_DetailSampleCells * m_Source.CellSize,
                                          k_DetailError, *m_Detail),
                "it has too many polygons");
    }

    const NavMeshSource& m_Source;
    rcContext m_Context{false};
    Vector3 m_Min{};
    Vector3 m_Max{};
    Owned<rcCompactHeightfield> m_Open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> m_Polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> m_Detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

} // namespace

// Stays at one heap address, which Query's pointer to Mesh relies on; Mesh is declared before
// Query, so it is destroyed after it. Polygons and Corners are scratch space that FindPath
// overwrites.
struct NavMesh::Data
{
    /// Moves `point` onto the mesh and returns its polygon, or 0. The library turns a point into tile numbers by a
    /// float-to-int cast that is undefined out of range, and on some processors then walks tiles for ever, so only a
    /// point within snapping distance of the mesh's box reaches it.
    dtPolyRef Snap(Vector3& point, const dtQueryFilter& filter) const
    {
        dtPolyRef polygon = 0;
        const Vector3 wanted = point;
        const bool isNear = glm::all(glm::greaterThanEqual(wanted, Min - k_SnapExtents)) &&
                            glm::all(glm::lessThanEqual(wanted, Max + k_SnapExtents));
        if (isNear) // false for NaN, too
            Query.findNearestPoly(&wanted.x, &k_SnapExtents.x, &filter, &polygon, &point.x);
        return polygon;
    }

    Vector3 Min{}; ///< The box around every polygon.
    Vector3 Max{};
    dtNavMesh Mesh;
    dtNavMeshQuery Query;
    std::array<dtPolyRef, k_MaxPathLength> Polygons;
    std::array<Vector3, k_MaxPathLength> Corners;
};

NavMesh::NavMesh(const NavMeshSource& source) : m_Data(std::make_unique<Data>())
{
    const Builder builder(source);
    builder.Fill(m_Data->Mesh);
    std::tie(m_Data->Min, m_Data->Max) = builder.PolygonBounds();
    Require(dtStatusSucceed(m_Data->Query.init(&m_Data->Mesh, k_SearchNodes)), "it does not fit in memory");
}

NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Active()
{
    return s_Active.lock();
}

void NavMesh::SetActive(const std::shared_ptr<NavMesh>& mesh)
{
    s_Active = mesh;
}

NavPath NavMesh::FindPath(Vector3 start, Vector3 destination, std::int32_t areaMask)
{
    Data& data = *m_Data;
    dtQueryFilter filter;
    // Only the low 16 bits count: k_AllAreas becomes 0xFFFF, and a mask of 5 admits areas 0 and 2.
    // Snap uses the same filter, so both ends land on ground that the mask admits.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
    const dtPolyRef first = data.Snap(start, filter);
    const dtPolyRef last = data.Snap(destination, filter);

    int length = 0;
    if (first && last)
        data.Query.findPath(first, last, &start.x, &destination.x, &filter, data.Polygons.data(), &length,
                            k_MaxPathLength);
    if (length == 0)
        return {};

    // The straight path ends on the last polygon reached, at its nearest point to the destination.
    int corners = 0;
    data.Query.findStraightPath(&start.x, &destination.x, data.Polygons.data(), length, &data.Corners[0].x, nullptr,
                                nullptr, &corners, k_MaxPathLength);
    if (corners == 0)
        return {};
    // A search that cannot reach `last`, runs out of nodes or fills the 1024 polygons can still
    // leave a corridor; its final polygon tells whether it is the whole way.
    NavPath path{data.Polygons[length - 1] == last ? NavPathStatus::Complete : NavPathStatus::Partial, {}};
    path.Corners.reserve(corners);
    std::transform(data.Corners.begin(), data.Corners.begin() + corners, std::back_inserter(path.Corners),
                   OnCornerGrid);
    return path;
}

} // namespace Engine
