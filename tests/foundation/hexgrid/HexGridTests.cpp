/*
 * Tests the conversions of a hexagonal grid between cells, world positions, directions and integer
 * keys, and the listing of cells around a centre. The cell size is global state, so a test that
 * changes it has to put it back.
 */
#include "foundation/hexgrid/HexUtils.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using namespace TqGame::HexGrid;
using namespace HexUtils;
using testing::ElementsAre;

TEST(HexGrid, EveryPointBelongsToTheCellWithTheNearestCentre)
{
    EXPECT_THAT(HexCoordineToWorldPos_V3({0, 1}), Testing::IsNear(Vector3(1, 0, 1.7320508f)));
    InitSize(2);
    std::vector<HexGrid> around;
    for (float x = -9; x < 9; x += 0.37f)
    {
        for (float z = -9; z < 9; z += 0.41f)
        {
            const HexGrid cell = WorldPosToHexGrid(x, z);
            // Range 1 gives the cell and its six neighbours; exactly one of these seven may
            // contain the point.
            GetRangeGrid(cell, 1, around);
            for (const HexGrid other : around)
                EXPECT_EQ(IsInnerHexGrid({x, 0, z}, other), other == cell) << x << ' ' << z;
        }
    }
    // Later tests use the size 1 again.
    InitSize(1);
}

TEST(HexGrid, RingsRunCounterClockwiseFromTheBottom)
{
    std::vector<HexGrid> cells;
    FindCircleGrid({}, 1, cells);
    EXPECT_THAT(cells, ElementsAre(HexGrid(1, -1), HexGrid(1, 0), HexGrid(0, 1), HexGrid(-1, 1), HexGrid(-1, 0),
                                   HexGrid(0, -1)));
    GetRangeGrid({3, 4}, 2, cells);
    // One centre, a ring of 6 and a ring of 12 make 19.
    ASSERT_EQ(cells.size(), 19u);
    EXPECT_EQ(Distance(cells.front(), cells.back()), 2);
    // The list still holds 19 cells, so a negative radius must empty it too.
    FindCircleGrid({}, -1, cells);
    EXPECT_TRUE(cells.empty());
}

TEST(HexGrid, AStepLeadsInItsDirection)
{
    for (int value = 1; value <= 6; ++value)
    {
        const auto direction = static_cast<E_HexDirection>(value);
        EXPECT_EQ(GetHexGridDirection({}, HexCoordineToWorldPos_V3(HexGridMoveNext({}, direction, 2))), direction);
    }
    // A zero offset has no direction and yields LeftUp.
    EXPECT_EQ(GetHexGridDirection({}, {}), E_HexDirection::LeftUp);
    EXPECT_THROW(std::ignore = HexGridMoveNext({}, static_cast<E_HexDirection>(7), 1), ArgumentException);
}

TEST(HexGrid, ConvertsToKeysTextAndTheOffsetLayout)
{
    // The third number is derived so that the three add up to zero.
    EXPECT_EQ(HexGrid(2, -1).ToString(), "[2,-1,-1]");
    // The first coordinate fills the upper 32 bits, so -1 becomes -1 * 2^32; a negative second one
    // must not spill into them.
    EXPECT_EQ(ToInt({-1, 0}), -4294967296);
    EXPECT_EQ(ToHexGrid(ToInt({3, -7})), HexGrid(3, -7));
    EXPECT_EQ(ToViewCoordiante(HexGrid(1, -1)), Int2(0, -1));
    EXPECT_EQ(ToCubeCoordiante(0, -1), HexGrid(0, -1));
}

} // namespace
