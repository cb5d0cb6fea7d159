/*
 * Builds navigation meshes from a flat square field and checks the paths between a point in its
 * south and one in its north. Tests add an obstacle or a marked area across the middle, or spoil
 * the source so that building has to throw.
 */
#include "engine/graphics/Mesh.h"
#include "engine/navigation/NavMesh.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

using namespace Engine;
using namespace Testing;

namespace
{

constexpr Vector3 k_South{20, 0, 5};
constexpr Vector3 k_North{20, 0, 35};

// The quad has its centre at (20, 0, 20) and reaches 20 each way, so x and z run from 0 to 40.
NavMeshSource Field40()
{
    MeshData ground;
    ground.AddQuad({20, 0, 20}, {20, 0, 0}, {0, 0, 20});
    return {ground.Positions, ground.Indices};
}

TEST(NavMesh, LeadsRoundAWall)
{
    NavMeshSource source = Field40();
    // The wall spans x 0 to 30 and z 19 to 21, so the only way north is through x 30 to 40.
    source.Obstacles = {{{15, 0, 20}, {30, 4, 2}}};
    const NavPath path = NavMesh(source).FindPath(k_South, k_North);

    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    EXPECT_THAT(path.Corners.front(), IsNear(k_South, 0.3f));
    EXPECT_THAT(path.Corners.back(), IsNear(k_North, 0.3f));
    EXPECT_THAT(path.Corners, Contains(IsNear(Vector3(31, 0, 19), 1)));
    // Multiples of 1/16 are exact in binary, so this can compare without a tolerance.
    for (const Vector3 corner : path.Corners)
        EXPECT_EQ(corner * 16.0f, glm::round(corner * 16.0f)) << "off the grid that every processor agrees on";
}

TEST(NavMesh, StopsBeforeAnAreaThatTheMaskLeavesOut)
{
    NavMeshSource source = Field40();
    // The strip covers the full width from z 18 to 22, so no path can go round it.
    source.Areas = {{{{20, 0, 20}, {50, 4, 4}}, 3}};
    NavMesh mesh(source);

    EXPECT_EQ(mesh.FindPath(k_South, k_North).Status, NavPathStatus::Complete);
    // Clearing bit 3 shuts out area 3; the path then ends short of z 18.
    const NavPath dry = mesh.FindPath(k_South, k_North, ~(1 << 3));
    ASSERT_EQ(dry.Status, NavPathStatus::Partial);
    EXPECT_THAT(dry.Corners.back().z, AllOf(testing::Gt(14), testing::Le(18)));
    for (const Vector3 nowhere : {Vector3(200, 0, 0), Vector3(1e30f), Vector3(-1e30f), Vector3(20, 0, 3e9f),
                                  Vector3(INFINITY, 0, 5), Vector3(NAN)})
        EXPECT_EQ(mesh.FindPath(k_South, nowhere).Status, NavPathStatus::Invalid);
}

TEST(NavMesh, RefusesASourceThatItCannotBuild)
{
    // Each change is made to a fresh field that would otherwise build; index 99, for one, lies
    // past the quad's few vertices.
    const std::vector<Action<NavMeshSource&>> faults{
        [](NavMeshSource& source) { source.Indices.back() = 99; },
        [](NavMeshSource& source) { source.Positions[0].x = 1e9f; },
        [](NavMeshSource& source) { source.CellSize = 0; },
        [](NavMeshSource& source) { source.Obstacles = {{Vector3(0), Vector3(1e20f)}}; },
    };
    for (const auto& spoil : faults)
    {
        NavMeshSource source = Field40();
        spoil(source);
        EXPECT_THROW(NavMesh{source}, ArgumentException);
    }
}

} // namespace
