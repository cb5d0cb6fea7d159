/*
 * Builds a tree of debugger pages from slash-separated paths and reads it back through Find and
 * Count, then checks the functions that turn values into display text. Pages are told apart by
 * pointer, so each test keeps the ones it wants to recognise later. Intermediate groups are never
 * registered directly: Register makes them along the path and UnRegister drops them again, and the
 * tests reach them by casting what Find returns. Neither part needs a running engine, so the cases
 * use plain TEST without a fixture.
 */
#include "app/debug/DebugGroupItem.h"
#include "app/debug/DebuggerInfo.h"
#include "engine/core/Exception.h"
#include "tests/support/EngineTest.h"

namespace Testing
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Debugger;

// The least that can be registered: Draw is empty because these tests look at the tree and draw
// nothing.
class Page final : public BaseDebuggerDrawItem
{
public:
    void Draw() override {}
};

// Names come back in the order asked for, and a name the group lacks is skipped, so a missing
// entry shows as a shorter vector. Entries that were not asked for go unnoticed.
std::vector<std::string> Names(const DebugGroupItem& group, std::initializer_list<std::string> names)
{
    std::vector<std::string> found;
    for (const std::string& name : names)
    {
        if (const auto item = group.Find(name))
            found.push_back(item->Name());
    }
    return found;
}

TEST(DebugGroupItem, TurnsAPageIntoAGroupWhenAPathGoesBelowIt)
{
    DebugGroupItem root("Debugger");
    const auto first = std::make_shared<Page>();
    const auto second = std::make_shared<Page>();
    root.Register("A", first);
    // "A" is already a page, so a group has to take its place and the page moves inside it under
    // its old name. The root therefore still counts one entry, and Find("A") gives the group at
    // the root but the first page within the group.
    root.Register("A/B", second);
    ASSERT_EQ(root.Count(), 1);
    const auto group = std::dynamic_pointer_cast<DebugGroupItem>(root.Find("A"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Find("A"), first);
    EXPECT_EQ(group->Find("B"), second);
    // An item is named by the last part of its path, not by the whole "A/B".
    EXPECT_EQ(second->Name(), "B");
}

TEST(DebugGroupItem, MakesGroupsAlongAPathAndDropsThemWhenEmpty)
{
    DebugGroupItem root("Debugger");
    root.Register("Profiler/Memory/Texture", std::make_shared<Page>());
    root.Register("Profiler/Memory/Mesh", std::make_shared<Page>());
    root.Register("Profiler/Summary", std::make_shared<Page>());
    const auto profiler = std::dynamic_pointer_cast<DebugGroupItem>(root.Find("Profiler"));
    ASSERT_TRUE(profiler);
    EXPECT_EQ(Names(*profiler, {"Memory", "Summary"}), (std::vector<std::string>{"Memory", "Summary"}));

    // The removals go from the inside out. Memory stays while Mesh is in it and goes with Mesh;
    // Profiler outlives that because Summary is left, and removing Summary empties the root.
    root.UnRegister("Profiler/Memory/Texture");
    EXPECT_TRUE(profiler->Find("Memory"));
    root.UnRegister("Profiler/Memory/Mesh");
    EXPECT_FALSE(profiler->Find("Memory")) << "a group left empty goes";
    EXPECT_TRUE(root.Find("Profiler"));
    root.UnRegister("Profiler/Summary");
    EXPECT_EQ(root.Count(), 0);
}

TEST(DebugGroupItem, IgnoresPathsThatNameNothing)
{
    DebugGroupItem root("Debugger");
    root.Register("Log", std::make_shared<Page>());
    // In turn: an unknown name, a path below an unknown group, a path below a page that is no
    // group, and an empty path. None may throw or touch "Log".
    for (const char* path : {"Nothing", "Nothing/Deeper", "Log/Below", ""})
        root.UnRegister(path);
    EXPECT_EQ(root.Count(), 1);
}

TEST(DebugGroupItem, RefusesANameItAlreadyHas)
{
    DebugGroupItem root("Debugger");
    root.Register("Info/System", std::make_shared<Page>());
    // The refusal comes from the group that would hold the page, so the message names "System" and
    // not the full path.
    EXPECT_THAT([&] { root.Register("Info/System", std::make_shared<Page>()); },
                ThrowsWith<ArgumentException>("already has an entry \"System\""));
    // "Log" is still free here, so only the null page can be the reason for the exception.
    EXPECT_THROW(root.Register("Log", nullptr), ArgumentNullException);
}

TEST(DebuggerInfo, DescribesValuesAsThePagesShowThem)
{
    using Info = DebuggerInfo;
    EXPECT_EQ(Info::ScreenItem::GetSleepTimeoutDescription(-2), "System Setting");
    EXPECT_EQ(Info::ScreenItem::GetSleepTimeoutDescription(-1), "Never Sleep");
    EXPECT_EQ(Info::ScreenItem::GetSleepTimeoutDescription(30), "30");
    // The last digit is the minor version: 45 reads as 4.5, and 50 keeps its zero as 5.0.
    EXPECT_EQ(Info::GraphicsItem::GetShaderLevelString(45), "Shader Model 4.5");
    EXPECT_EQ(Info::GraphicsItem::GetShaderLevelString(50), "Shader Model 5.0");
    // One value for each outcome: exactly 0, between 0 and 1, exactly 1, and above 1.
    EXPECT_EQ(Info::OtherItem::GetTimeScaleDescription(0), "Pause");
    EXPECT_EQ(Info::OtherItem::GetTimeScaleDescription(0.5f), "Slower");
    EXPECT_EQ(Info::OtherItem::GetTimeScaleDescription(1), "Normal");
    EXPECT_EQ(Info::OtherItem::GetTimeScaleDescription(2), "Faster");
    EXPECT_EQ(
        Info::ScreenItem::GetResolutionsString(std::vector<Platform::Resolution>{{1920, 1080, 60}, {1280, 720, 0}}),
        "1920 x 1080 @ 60Hz; 1280 x 720 @ 0Hz");
}

TEST(DebuggerInfo, JoinsTouchesWithSemicolons)
{
    using Info = DebuggerInfo::InputItem;
    EXPECT_EQ(Info::GetTouchesString({}), "");
    // The first touch sets no pressure and is still expected to print 1, so the default in Touch
    // is part of what is checked. Coordinates print with two decimals, pressure without padding.
    const Touch touches[] = {{.Id = 1, .Position = {10, 20}, .Phase = TouchPhase::Moved},
                             {.Id = 2, .Position = {1, 2}, .Pressure = 0.5f, .Phase = TouchPhase::Ended}};
    EXPECT_EQ(Info::GetTouchesString(touches),
              "(10.00, 20.00), (0.00, 0.00), (10.00, 20.00), 1, Moved; (1.00, 2.00), (0.00, 0.00), (1.00, 2.00), 0.5, "
              "Ended");
}

} // namespace
} // namespace Testing
