#include "battle/quadtree/PointQuadTree.h"
#include "tests/support/EngineTest.h"

#include <random>

using namespace Engine;
using namespace Spatial;
using namespace Testing;

namespace
{

using Tree = PointQuadTree<int>;
const AABB2D k_Map = AABB2D::MinMax({0, 0}, {256, 256});

Tree TreeOf(const std::vector<Vector2>& points, int depth = 6, std::int16_t leafSize = 16)
{
    std::vector<Tree::Element> elements;
    for (const Vector2 point : points)
        elements.push_back({point, static_cast<int>(elements.size())});
    Tree tree(k_Map, depth, leafSize);
    QuadTreeJobs::AddBulkJob<int>{elements, tree}.Execute();
    return tree;
}

std::vector<int> Find(const Tree& tree, Vector2 min, Vector2 max)
{
    std::vector<Tree::Element> found(3);
    tree.RangeQuery(AABB2D::MinMax(min, max), found);
    std::vector<int> ids;
    for (const Tree::Element& element : found)
        ids.push_back(element.element);
    return ids;
}

TEST(PointQuadTree, AgreesWithABruteForceSearch)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<float> anywhere(0, 256);
    std::normal_distribution<float> crowd(100, 3);
    std::vector<Vector2> points;
    for (int i = 0; i < 1000; ++i)
        points.insert(points.end(), {{anywhere(random), anywhere(random)}, {crowd(random), crowd(random)}});

    for (const int depth : {1, 6, 8})
    {
        const Tree tree = TreeOf(points, depth);
        for (int query = 0; query < 60; ++query)
        {
            const AABB2D box{points[query], Vector2(anywhere(random), anywhere(random)) / (query % 3 ? 50.0f : 2.0f)};
            std::vector<int> expected;
            for (int i = 0; i < std::ssize(points); ++i)
            {
                if (AABB2D::MinMax(box.Min(), box.Max()).Contains(points[i]))
                    expected.push_back(i);
            }
            std::vector<int> found = Find(tree, box.Min(), box.Max());
            std::ranges::sort(found);
            ASSERT_EQ(found, expected) << depth;
        }
    }
}

TEST(PointQuadTree, AnswersInZOrderAndSkipsCellsThatTheBoxOnlyTouches)
{
    const Tree tree = TreeOf({{200, 10}, {128, 128}, {10, 10}, {200, 200}, {10, 200}});
    EXPECT_THAT(Find(tree, {0, 0}, {256, 256}), ElementsAre(4, 3, 2, 0, 1));
    EXPECT_THAT(Find(tree, {100, 100}, {128, 128}), IsEmpty());
    EXPECT_THAT(Find(tree, {128, 100}, {130, 128}), ElementsAre(1));
    EXPECT_THAT(Find(tree, {250, 0}, {5, 256}), IsEmpty());
}

TEST(PointQuadTree, FilesPointsOnAndBeyondTheBorderInTheNearestCell)
{
    const Tree tree = TreeOf({{256, 100}, {100, 0}, {-5, 100}, {1e30f, -1e30f}, {NAN, NAN}, {INFINITY, 3}}, 6, 0);
    EXPECT_THAT(Find(tree, {250, 90}, {256, 110}), ElementsAre(0));
    EXPECT_THAT(Find(tree, {90, 0}, {110, 5}), ElementsAre(1));
    EXPECT_THAT(Find(tree, {-9, 90}, {1, 110}), ElementsAre(2));
    EXPECT_THAT(Find(tree, {0, 0}, {256, 256}), UnorderedElementsAre(0, 1));
}

TEST(PointQuadTree, HoldsAnyNumberOfPointsInOneLeafAndChecksItsLimits)
{
    Tree tree = TreeOf(std::vector(70'000, Vector2(9, 9)));
    EXPECT_EQ(Find(tree, {8.5f, 8.5f}, {10, 10}).size(), 70'000u);
    EXPECT_EQ(tree.ElementsCount(), 70'000);

    Tree::Element tooShort[4];
    int count = 0;
    EXPECT_THROW(tree.RangeQuery(k_Map, tooShort, count), ArgumentOutOfRangeException);
    tree.Clear();
    tree.RangeQuery(k_Map, tooShort, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tree.ElementsCount(), 0);

    tree.Dispose();
    EXPECT_THROW(Find(tree, {0, 0}, {1, 1}), ObjectDisposedException);
    EXPECT_THROW(Tree(k_Map, 9), InvalidOperationException);
}

TEST(PointQuadTree, DrawsItsElementsTheResultsAndTheRange)
{
    const Tree::Element result{{100, 100}};
    std::vector texture(256, std::vector(256, k_Black));
    Tree::Draw(TreeOf({{10, 20}, result.pos, {999, -4}}), {&result, 1}, AABB2D::MinMax({90, 95}, {110, 300}), texture);
    EXPECT_EQ(texture[10][20], Color(1, 0, 0, 1));
    EXPECT_EQ(texture[100][100], Color(0, 1, 0, 1));
    EXPECT_EQ(texture[100][95], Color(0, 0, 1, 1));
    EXPECT_EQ(texture[110][200], Color(0, 0, 1, 1));
}

} // namespace
