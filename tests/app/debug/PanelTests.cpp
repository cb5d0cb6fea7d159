/*
 * Drives the debug panel, the debug manager and the frame rate counter inside a running engine,
 * stepping frames by hand. Panel tests add command entities, let a frame draw them, then find a
 * control by its text and inject a click at its centre, so the click takes the same way through
 * input and GUI as a user's. Slider and number input are called directly, as their rules need no
 * drawing. The manager tests look at whether a log viewer exists and is active, and the counter
 * test reads the text of a label.
 */
#include "app/debug/DebugPanel.h"
#include "app/debug/FPSCounter.h"
#include "app/debug/LogViewer.h"
#include "app/managers/debugger/DebugManager.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "tests/app/support/AppTest.h"

namespace Testing
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;
using namespace TqGame::AOT::Debugger;

class PanelTest : public EngineTest
{
public:
    PanelTest() : EngineTest(Display::Offscreen, {1280, 720}) {}

    DebugPanel& Panel() { return DebugPanel::Instance(); }

    // The control must have been drawn before it can be found, so callers step at least one frame
    // after adding it. The frames stepped afterwards let the click be handled and its result be
    // drawn. ASSERT_TRUE leaves only this function, so after a failure the calling test still runs
    // on.
    void Click(std::string_view text)
    {
        const std::optional<Rect> control = Gui::FindControl(text);
        ASSERT_TRUE(control) << text;
        Input::InjectClick(control->Center());
        Step(3);
    }

    // Returns the same object that the panel holds, so that a test can hand it to Remove.
    template <typename T, typename... Args>
    std::shared_ptr<T> Add(Args&&... args)
    {
        auto entity = std::make_shared<T>(std::forward<Args>(args)...);
        Panel().Add(entity);
        return entity;
    }
};

TEST_F(PanelTest, SizesItselfForTheScreen)
{
    struct Case
    {
        Int2 Screen;
        float Scale;
        int FontSize;
        float RowHeight;
        Rect Normal;
        Rect Mini;
    };
    // The expected numbers follow from the screen size. For 1920 x 1080 at scale 2, the window is
    // 1920 / 2 - 10 = 950 by 1080 / 2 - 10 = 530, which is a margin of 5 on each side. The small
    // window grows with the shorter side: 50 * 1080 / 720 = 75 wide and 30 * 1080 / 720 = 45 high,
    // but 20 high for a shorter side of 480.
    const Case cases[] = {
        {{1920, 1080}, 2, 18, 30, {{5, 5}, {950, 530}}, {{5, 200}, {75, 45}}},
        {{480, 800}, 480.0f / 360, 12, 480.0f / 360 * 15, {{5, 5}, {350, 590}}, {{5, 200}, {50.0f * 480 / 720, 20}}},
    };
    for (const Case& c : cases)
    {
        Panel().Layout(c.Screen.x, c.Screen.y);
        EXPECT_FLOAT_EQ(Panel().Scale(), c.Scale);
        EXPECT_EQ(Panel().FontSize(), c.FontSize);
        EXPECT_FLOAT_EQ(Panel().FixedHeight(), c.RowHeight);
        EXPECT_FLOAT_EQ(Panel().NormalRect().Size.x, c.Normal.Size.x);
        EXPECT_FLOAT_EQ(Panel().NormalRect().Size.y, c.Normal.Size.y);
        EXPECT_FLOAT_EQ(Panel().MiniBounds().Size.x, c.Mini.Size.x);
        EXPECT_FLOAT_EQ(Panel().MiniBounds().Size.y, c.Mini.Size.y);
    }
}

TEST_F(PanelTest, ShowsTabsOnlyForSeveralGroupsFourToARow)
{
    Add<LineHackerEntity>("One", "A line");
    Step();
    Click("GM");
    EXPECT_EQ(Panel().CurrentGroup(), "One");
    EXPECT_FALSE(Gui::FindControl("One")) << "a single group has no tab";
    EXPECT_TRUE(Gui::FindControl("A line"));

    for (const char* group : {"Two", "Three", "Four", "Five"})
        Add<LineHackerEntity>(group, std::string("In ") + group);
    Step(2);
    EXPECT_EQ(Panel().CurrentGroup(), "One") << "the first group stays current";
    const Rect one = *Gui::FindControl("One");
    const Rect four = *Gui::FindControl("Four");
    const Rect five = *Gui::FindControl("Five");
    // Equal Min.y means the same row. GUI coordinates grow upwards, so a row further down has the
    // smaller value.
    EXPECT_EQ(one.Min.y, four.Min.y);
    EXPECT_LT(five.Min.y, one.Min.y) << "the fifth tab starts a second row";
    Click("Five");
    EXPECT_EQ(Panel().CurrentGroup(), "Five");
    EXPECT_TRUE(Gui::FindControl("In Five"));
}

TEST_F(PanelTest, RunsACommandThatRemovesItself)
{
    int runs = 0;
    // Declared before it is assigned, because the callback captures it by reference and has to
    // name the entity it belongs to.
    std::shared_ptr<ButtonHackerEntity> command;
    // The callback gives up both the panel's and the test's reference while it is still running,
    // so the panel must cope with an entity that goes in the middle of its own click.
    command = Add<ButtonHackerEntity>("Cheats", "Once", Action<>([&] {
                                          ++runs;
                                          Panel().Remove(command);
                                          command.reset();
                                      }));
    // Same group and same label as the first, but it adds 10, so the sum tells which command ran:
    // 1 for the first alone, 11 once both have run.
    Add<ButtonHackerEntity>("Cheats", "Once", Action<>([&] { runs += 10; }));
    Step();
    Click("GM");
    Click("Once");
    EXPECT_EQ(runs, 1) << "of two commands with one name, the one clicked ran";
    EXPECT_EQ(Panel().GroupList().front().second.size(), 1u);
    Click("Once");
    EXPECT_EQ(runs, 11);
}

TEST_F(PanelTest, SliderCallsBackOnlyWhenTheWholeNumberChanges)
{
    std::vector<int> calls;
    // The start value 3.2 counts as 3. Moving to 3.9 is still 3, so the fraction is cut off and
    // not rounded; 4.0 is the first move that gives a new whole number.
    SliderHackerEntity slider("G", "Speed", 3.2f, 0, 10,
                              Action<std::int32_t>([&](std::int32_t v) { calls.push_back(v); }));
    slider.Move(3.9f);
    EXPECT_TRUE(calls.empty());
    slider.Move(4.0f);
    EXPECT_EQ(calls, std::vector<int>{4});
    EXPECT_EQ(slider.Value(), 4);
}

TEST_F(PanelTest, NumberInputsCallBackOnlyForIntegers)
{
    std::vector<std::pair<int, int>> calls;
    // One text is a number and the other is not, which must hold back the call for both.
    InputHacker2Entity pair(
        "G", "Pair", "12", 5, "x", 5,
        Action<std::int32_t, std::int32_t>([&](std::int32_t a, std::int32_t b) { calls.emplace_back(a, b); }));
    pair.Submit();
    EXPECT_TRUE(calls.empty());
    // Blanks around a number and a leading sign are accepted, giving -7 and 40. The next pair is
    // refused because 99999999999 does not fit in 32 bits, so a single call is recorded in the
    // end.
    pair.SetTexts(" -7 ", "+40");
    pair.Submit();
    pair.SetTexts("99999999999", "1");
    pair.Submit();
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{-7, 40}}));
}

TEST_F(PanelTest, KeepsOnePanelAndCloseHidesIt)
{
    DebugPanel& panel = Panel();
    const Handle<SceneObject> other = SceneObject::Create("Second");
    other->AddComponent<DebugPanel>();
    // The frame lets the second panel remove itself before the test looks for it.
    Step();
    EXPECT_EQ(&DebugPanel::Instance(), &panel);
    EXPECT_FALSE(other->GetComponent<DebugPanel>()) << "a second panel destroys itself";
    panel.SetOpened(true);
    // Closing deactivates the panel's object but does not destroy it, so Instance still has to
    // find the same panel.
    panel.Close();
    EXPECT_FALSE(panel.Opened());
    EXPECT_FALSE(panel.Owner().ActiveInHierarchy());
    EXPECT_EQ(&DebugPanel::Instance(), &panel);
}

class DebugManagerTest : public AppTest
{
};

TEST_F(DebugManagerTest, MakesTheViewerOnlyWhenSwitchedOn)
{
    auto& manager = Start<DebugManager>();
    // Switching off first shows that this alone makes no viewer. Switching on twice shows that the
    // second call reuses the first viewer, which the count over all live objects confirms.
    manager.SetEnable(false);
    EXPECT_FALSE(manager.Viewer());
    manager.SetEnable(true);
    manager.SetEnable(true);
    ASSERT_TRUE(manager.Viewer());
    EXPECT_EQ(std::ranges::count_if(Object::All(), [](Object* o) { return dynamic_cast<LogViewer*>(o) != nullptr; }),
              1);
    EXPECT_TRUE(manager.Viewer()->Owner().ActiveInHierarchy());
    manager.SetEnable(false);
    ASSERT_TRUE(manager.Viewer());
    EXPECT_FALSE(manager.Viewer()->Owner().ActiveInHierarchy());
}

TEST_F(DebugManagerTest, TakesOverAViewerThatAScenePlaced)
{
    // Placed before the manager starts, and never switched on: starting alone must find this
    // viewer.
    const Handle<LogViewer> placed = SceneObject::Create("Placed")->AddComponent<LogViewer>();
    auto& manager = Start<DebugManager>();
    EXPECT_EQ(manager.Viewer(), placed);
}

class FPSCounterTest : public EngineTest
{
};

TEST_F(FPSCounterTest, ReadsASteadyRateExactlyWhateverTheTimeScale)
{
    const Handle<SceneObject> object = SceneObject::Create("Counter");
    const Handle<Label> label = object->AddComponent<Label>();
    const Handle<FPSCounter> counter = object->AddComponent<FPSCounter>();
    counter->fpsTxt = label;
    EXPECT_FALSE(object->ActiveInHierarchy()) << "it waits to be activated";
    object->SetActive(true);
    // The counter has to measure real frame time; if it used scaled time, the readings below would
    // not match the step length.
    Time::SetScale(0.1f);
    // 1/32 is exact in binary, so 32 frames add up to one second without rounding, and one more
    // frame is left to spare. The 30 fps run takes 31 frames for the same reason.
    Step(33, 1.0f / 32);
    EXPECT_EQ(label->Text(), "32.0");
    Step(33, 1.0f / 32);
    EXPECT_EQ(label->Text(), "32.0");
    Step(31, 1.0f / 30);
    EXPECT_EQ(label->Text(), "30.0");
    // The scale is static and does not go with this test's objects, so it is put back.
    Time::SetScale(1);
}

} // namespace
} // namespace Testing
