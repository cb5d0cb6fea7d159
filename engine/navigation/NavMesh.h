#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace Engine
{

/// The ground that a navigation mesh is built from, and the walker that it is built for. Lengths are world units.
struct NavMeshSource
{
    struct Area
    {
        Bounds Box;
        std::int32_t Index = 0; ///< 0 to 15: its bit in a query's mask. Ground outside every area is in area 0.
    };

    std::vector<Vector3> Positions;
    std::vector<std::uint32_t> Indices; ///< Triangles, clockwise from above.
    std::vector<Bounds> Obstacles;
    std::vector<Area> Areas;

    float CellSize = 0.5f;
    float AgentRadius = 0.5f;
    float AgentHeight = 2;
    float AgentClimb = 1;
    float MaxSlope = 45; ///< Degrees.
};

enum class NavPathStatus
{
    Complete,
    Partial, ///< The destination cannot be reached: it ends where the search came nearest.
    Invalid
};

struct NavPath
{
    NavPathStatus Status = NavPathStatus::Invalid;
    /// From the start to the end, both included, on a grid of 1/16 unit so that every processor finds the same ones.
    std::vector<Vector3> Corners;
};

/// The walkable part of a map, and the shortest ways across it. Main thread only.
class NavMesh
{
public:
    static constexpr std::int32_t k_AllAreas = -1;

    /// A source that is malformed, too large or without any walkable ground is an ArgumentException.
    explicit NavMesh(const NavMeshSource& source);
    ~NavMesh();

    /// The mesh of the map being played, or null. Whoever sets it keeps it alive.
    [[nodiscard]] static std::shared_ptr<NavMesh> Active();
    static void SetActive(const std::shared_ptr<NavMesh>& mesh);

    /// Both ends are first moved to the nearest point of the mesh; the path is invalid when one is far from it, or
    /// not a number.
    [[nodiscard]] NavPath FindPath(Vector3 start, Vector3 destination, std::int32_t areaMask = k_AllAreas);

private:
    struct Data;

    std::unique_ptr<Data> m_Data;
};

} // namespace Engine
