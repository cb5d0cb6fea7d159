/*
 * Covers the logger, the static helpers of Utils and VersionValue. Tests on the UtilsTest fixture
 * use the scene, the frame step or the captured log; the plain ones only compare computed results.
 * Most expected numbers can be worked out by hand from the inputs beside them.
 */
#include "engine/graphics/Camera.h"
#include "foundation/utils/Logger.h"
#include "foundation/utils/Utils.h"
#include "foundation/utils/VersionValue.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

#include <map>

namespace
{

using namespace Engine;
using namespace TqGame;
using namespace Testing;
using UtilsTest = EngineTest;

TEST_F(UtilsTest, TheLoggerWritesOnlyErrors)
{
    Logger::Log("a");
    Logger::LogWarning("b");
    Logger::LogError(nullptr);
    Logger::LogError("{braces}");
    // A null message is logged as an empty line, and braces are kept as text and not taken for a
    // format placeholder.
    EXPECT_THAT(TakeErrors(), ElementsAre("", "{braces}"));
    EXPECT_THAT(Logged(), SizeIs(2));
}

TEST_F(UtilsTest, APathIsCreatedOnceEvenWhenItsNamesRepeat)
{
    for (const char* path : {"A/A", "A/B/C"})
    {
        const Handle<SceneObject> leaf = Utils::CreateSceneObjectAtPath(path);
        EXPECT_EQ(Utils::GetHierarchyName(leaf->GetTransform()), path);
        EXPECT_EQ(Utils::CreateSceneObjectAtPath(path), leaf);
    }
    // "A/A" makes two objects, and "A/B/C" reuses the outer A and adds two more.
    EXPECT_THAT(FindObjects<SceneObject>(), SizeIs(4));

    const Handle<Transform> root = Utils::GetRootTransform(SceneObject::Find("C")->GetTransform());
    Utils::Destory(root);
    Step();
    EXPECT_THAT(FindObjects<SceneObject>(), IsEmpty());
    Utils::SetActiveSafe(root, true);
    // The handle outlives its object, so both lookups must come back empty.
    EXPECT_FALSE(Utils::GetHierarchyName(root) || Utils::GetOrAddComponent<Camera>(root));
}

TEST_F(UtilsTest, AWorldPointMapsOntoThePlaneOfTheUiRoot)
{
    const auto world = SceneObject::Create("world")->AddComponent<Camera>();
    const auto ui = SceneObject::Create("ui")->AddComponent<Camera>();
    world->FieldOfView = 90;
    ui->Orthographic = true;
    ui->OrthographicSize = 360;
    const Handle<Transform> root = Utils::CreateChild(nullptr, "root");
    root->SetPosition({0, 0, 7});

    // With a 90 degree view the half height at depth 10 is 10, so a height of 5 is halfway up, and
    // half of 360 is 180. The z comes from the root.
    EXPECT_THAT(Utils::GetUIPositionByWorldPos(world, ui, root, {0, 5, 10}), IsNear(Vector3(0, 180, 7), 0.01f));
    // This point lies behind the camera. The expected x and y are the lower left corner of the UI
    // view, 360 down and, at 16:9, 640 to the left.
    EXPECT_THAT(Utils::GetUIPositionByWorldPos(world, ui, nullptr, {0, 5, -10}, true),
                IsNear(Vector3(-640, -360, -10), 0.01f));
}

TEST(Utils, PacksPairsWithTheFirstValueHigh)
{
    // The low half must be widened without its sign, or -1 would overwrite the high half with
    // ones.
    EXPECT_EQ(Utils::Int2ToLong(0, -1), 4'294'967'295);
    EXPECT_EQ(Utils::Int2ToLong(-1, -1), -1);
    EXPECT_EQ(Utils::LongToInt2(-4'294'967'296), Int2(-1, 0));
}

TEST(Utils, MeasuresLinesAndPlanes)
{
    const Vector3 along(0.3f, 0.7f, 1.1f);
    for (float t = 0; t < 50; t += 0.7f)
        EXPECT_NEAR(Utils::GetDistancePointToLine(along * t, Vector3(0), along), 0, 0.05f);
    EXPECT_FLOAT_EQ(Utils::GetDistancePointToLine({5, 3, 0}, Vector3(0), k_Right), 3);
    EXPECT_THAT(Utils::GetIntersectWithLineAndPlane(Ray{{0, 9, 0}, {2, -2, 0}}, 5), IsNear(Vector3(4, 5, 0)));
}

TEST(Utils, SamplesBetweenPixelsAndNeverOutsideThem)
{
    const Color32 pixels[] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {255, 255, 255, 0}};
    // The coordinates are scaled by the size: 0.25 * 2 is 0.5 of the way to the red column and
    // 0.125 * 2 is 0.25 of the way to the green row. Blue comes from the white corner alone, 0.5 *
    // 0.25.
    EXPECT_THAT(Utils::GetBilinearPixel(pixels, 0.25f, 0.125f, 2, 2), IsNear(Color(0.5f, 0.25f, 0.125f, 0)));
    // A huge coordinate is held at the last column and NaN counts as 0, which selects the red
    // pixel.
    EXPECT_THAT(Utils::GetBilinearPixel(pixels, 1e30f, NAN, 2, 2), IsNear(Color(1, 0, 0, 0)));
    EXPECT_THROW(std::ignore = Utils::GetBilinearPixel(pixels, 1, 1, 4, 4), ArgumentOutOfRangeException);
}

TEST(Utils, ContainerHelpersPassOverNulls)
{
    int value = 0;
    std::map<int, int*> map;
    Utils::AddOrReplace(&map, 1, &value);
    // A null value does not replace the stored pointer, and the next call leaves it alone because
    // the key is taken.
    Utils::AddOrReplace(&map, 1, nullptr);
    Utils::AddOrIngore(&map, 1, &value + 1);
    EXPECT_EQ(Utils::GetValue(&map, 1), &value);
    EXPECT_EQ(Utils::GetValue(&map, 2), nullptr);

    const std::string aab = "aab", abb = "abb", b = "b";
    // Repeats do not matter here: both lists consist of a and b.
    EXPECT_TRUE(Utils::IsListSame(&aab, &abb) && Utils::IsListContains(&aab, &b));
    EXPECT_FALSE(Utils::IsListSame(&aab, &b) || Utils::IsListContains(&b, &aab) ||
                 Utils::IsListSame<std::string>(&b, nullptr));
}

TEST_F(UtilsTest, AVersionValueIsWorkedOutOncePerVersionButNotAtVersionZero)
{
    int computed = 0;
    VersionValue<int> value(nullptr, [&] { return ++computed; });
    EXPECT_EQ(value.Value(), 0);
    Step();
    // The first read computes 1 and the second returns it again, so the sum is 2 and not 3.
    EXPECT_EQ(value.Value() + value.Value(), 2);
    value.ResetVersion();
    EXPECT_EQ(value.Value(), 2);

    // Giving `other` a version source also moves `value`, which was given none, to a new version,
    // so it is computed a third time.
    const VersionValue<int> other([] { return 7; }, nullptr);
    EXPECT_EQ(value.Value(), 3);
}

} // namespace
