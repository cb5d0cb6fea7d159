/*
 * Checks the grouping, curve, search, triangle and transform helpers against small inputs whose
 * results can be worked out by hand. Only the transform test needs an engine, because it creates a
 * scene object. The others call plain functions on local data.
 */
#include "crowd/utils/Geometry.h"
#include "crowd/utils/GroupedData.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace Stanlo::Core::GPU;

// The dislike works one way: A may dislike C while C has nothing against A. The default 0 matches
// none of the letters used.
struct Letter : IGroupItem
{
    Letter(char name, char dislikes = 0) : Name(name), Dislikes(dislikes) {}
    bool HasConflict(const IGroupItem& item) const override
    {
        return dynamic_cast<const Letter&>(item).Name == Dislikes;
    }

    char Name;
    char Dislikes;
};

// Only the newcomer is asked. B dislikes A and opens a second group, but C joins A although A
// dislikes C. The ranges are start and count: two letters from 0, one from 2.
TEST(GroupedData, PutsEachItemInTheFirstGroupThatItAccepts)
{
    GroupedData<Letter> groups;
    groups.Add({'A', 'C'});
    groups.Add({'B', 'A'});
    groups.Add({'C'});

    std::string order;
    for (const Letter& letter : groups.Data())
        order += letter.Name;
    EXPECT_EQ(order, "ACB");
    EXPECT_THAT(groups.GroupsData, ElementsAre(GroupData{0, 2}, GroupData{2, 1}));
    std::ignore = groups.Data();
    // Every call to Data() appends its ranges, so two entries become four.
    EXPECT_THAT(groups.GroupsData, SizeIs(4));

    EXPECT_TRUE(CollectionUtils::NullOrEmpty<std::string>(nullptr));
    EXPECT_FALSE(CollectionUtils::NullOrEmpty(&order));
    CollectionUtils::SetValueForAll(order, 'x');
    EXPECT_EQ(order, "xxx");
}

TEST(CurveUtils, ASplineRunsFromEndToEndWithoutJumpsAndStaysThere)
{
    PointList points;
    for (int x = 0; x < 10; ++x)
        points.emplace_back(x, 0, 0);

    // Between the ends the expected x fits t * 10 - 0.5, for example 5.3 - 0.5 = 4.8. Progress
    // outside 0 to 1 stays at an end point.
    for (const auto& [t, x] :
         {std::pair(0.0f, 0.0f), {0.5f, 4.5f}, {0.53f, 4.8f}, {1.0f, 9.0f}, {7.0f, 9.0f}, {-2.0f, 0.0f}})
        EXPECT_NEAR(CurveUtils::GetSplinePoint(points, t).x, x, 1e-4f) << t;
    EXPECT_NO_THROW(std::ignore = CurveUtils::GetSplinePoint(points, std::numeric_limits<float>::infinity()));
    EXPECT_THROW(std::ignore = CurveUtils::GetSplinePoint({}, 0), ArgumentOutOfRangeException);
    EXPECT_EQ(CurveUtils::GetBezierPoint(k_Right, k_Up, k_Forward, 0.5f), Vector3(0.25f, 0.5f, 0.25f));
}

// Right and left are equally near and keep their list order. Three vertices can't fill four
// places, so the last repeats vertices[0].
TEST(MathSearchUtils, ListsTheNearestFirstAndPadsWithTheFirstVertex)
{
    const PointList vertices = {k_Up * 5.0f, k_Right, -k_Right};
    EXPECT_THAT(MathSearchUtils::FindCloseVertices(vertices, Vector3(0), 4),
                ElementsAre(k_Right, -k_Right, vertices[0], vertices[0]));
    EXPECT_THROW(std::ignore = MathSearchUtils::FindCloseVertex({}, k_Up), ArgumentOutOfRangeException);
}

TEST(TriangleUtils, WeighsTheThirdCornerFirstAndCountsTheEdgesAsInside)
{
    using namespace TriangleUtils;
    const Vector2 a(1, 1), b(5, 1), c(1, 3);
    // The point is a + 0.5 * (c - a) + 0.25 * (b - a), with c's weight first.
    const Vector2 weights = GetBarycentricInsideTriangle({2, 2}, a, b, c);
    EXPECT_EQ(weights, Vector2(0.5f, 0.25f));
    EXPECT_EQ(GetPointInsideTriangle({a, 0}, {b, 0}, {c, 0}, weights), Vector3(2, 2, 0));
    EXPECT_TRUE(IsPointInsideTriangle({3, 2}, a, b, c) && IsPointInsideTriangle(a, a, b, c));
    // At height 2.1 the weights are 0.55 and 0.5, which exceed 1 together. A triangle without area
    // contains nothing.
    EXPECT_FALSE(IsPointInsideTriangle({3, 2.1f}, a, b, c) || IsPointInsideTriangle(a, a, a, a));
    EXPECT_EQ(FindBoundRect(std::vector{b, a, c}), (Rect{{1, 1}, {4, 2}}));
}

using TransformUtilsTest = EngineTest;

TEST_F(TransformUtilsTest, MovesPointsScalesVectorsAndOnlyTurnsDirections)
{
    using namespace TransformUtils;
    Transform& transform = SceneObject::Create("frame")->GetTransform();
    transform.SetPosition(k_Up);
    transform.SetRotation(FromEuler({0, 90, 0}));
    transform.SetLocalScale(Vector3(2));

    PointList points = {k_Forward};
    EXPECT_THAT(TransformVectors(transform, points), ElementsAre(IsNear(Vector3(2, 0, 0))));
    EXPECT_THAT(TransformDirrections(transform, points), ElementsAre(IsNear(k_Right)));
    // The pointer form changes the list in place; the calls above returned new lists.
    TransformPoints(transform, &points);
    EXPECT_THAT(points, ElementsAre(IsNear(Vector3(2, 1, 0))));
    EXPECT_THAT(InverseTransformPoints(transform, points), ElementsAre(IsNear(k_Forward)));
    EXPECT_THAT(InverseTransformPoints(transform.LocalToWorld(), points), ElementsAre(IsNear(k_Forward)));
}

} // namespace
