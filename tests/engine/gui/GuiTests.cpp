/*
 * Checks the layout of the immediate-mode GUI and how it shares presses with the canvas below. A
 * test hands a closure to a Window, which runs it between BeginWindow and EndWindow whenever the
 * GUI is drawn; after some frames the test looks up controls by their text. Window bounds are
 * measured down from the top, while the rectangles found and the pointer positions count up from
 * the bottom of a space 400 points high. A smaller y therefore means a lower line.
 */
#include "engine/canvas/Controls.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiComponent.h"
#include "tests/support/CanvasTest.h"

namespace Testing
{
namespace
{

using namespace Engine;

/// A window of the GUI at `Bounds`, whose content is what the test hands it.
class Window final : public GuiComponent
{
public:
    Rect Bounds{{0, 0}, {200, 100}};
    Delegate<void()> Content;

protected:
    void OnGui() override
    {
        // The id is the same for all Windows, so a test that shows several destroys each before it
        // shows the next.
        Gui::BeginWindow(1, Bounds, "");
        if (Content)
            Content();
        Gui::EndWindow();
    }
};

struct GuiTest : CanvasTest
{
    GuiTest() : CanvasTest(Display::Offscreen) {}

    /// A window with that content, not drawn yet.
    Window& Show(Delegate<void()> content, Rect bounds = {{0, 0}, {200, 100}})
    {
        Window& window = *SceneObject::Create("Window")->AddComponent<Window>();
        window.Bounds = bounds;
        window.Content = std::move(content);
        return window;
    }

    /// A canvas button "under", 400 points square, below the GUI's windows; each click counts in `clicks`.
    void PlaceCanvasButton(int& clicks)
    {
        Parse(R"({"components": [{"type": "Canvas"}, {"type": "Image"}],
                  "children": [{"name": "under", "components": [{"type": "RectTransform", "size": [400, 400]},
                                                                {"type": "Image"}, {"type": "Button"}]}]})")
            ->Instantiate();
        Get<Button>("under").Clicked().Add([&clicks] { ++clicks; });
    }

    [[nodiscard]] static Rect Found(std::string_view text)
    {
        const std::optional<Rect> control = Gui::FindControl(text);
        // A text that is not found gives an empty rectangle at -1. That satisfies an upper limit,
        // so where presence matters, ask FindControl itself.
        return control ? *control : Rect{{-1, -1}, {0, 0}};
    }
};

TEST_F(GuiTest, ControlsAfterAFlexibleSpaceLieInTheirRowFromTheFirstPass)
{
    bool pressed = false;
    Show([&] {
        Gui::BeginHorizontal();
        std::ignore = Gui::Button("Left", Gui::Width(40));
        Gui::FlexibleSpace();
        // Collected with |= because the closure runs many times and a later run would overwrite
        // the one that saw the click.
        pressed |= Gui::Button("Right", Gui::Width(40));
        Gui::EndHorizontal();
    });
    Step();
    ASSERT_TRUE(Gui::FindControl("Right")) << "drawn in the first pass";
    EXPECT_EQ(Found("Right").Min.y, Found("Left").Min.y) << "on the line of Left";
    EXPECT_LE(Found("Right").Max().x, 200);
    EXPECT_THAT(Gui::CutTexts(), IsEmpty());

    // Once measured, the space pushes it to the row's end, where it takes clicks.
    Step();
    // The button is 40 wide in a window of 200, so at the row's end it starts somewhat left of
    // 160, allowing for margins.
    EXPECT_GT(Found("Right").Min.x, 150);
    Input::InjectClick(Found("Right").Center());
    Step(3);
    EXPECT_TRUE(pressed);
}

TEST_F(GuiTest, WrapsWhatARowCannotHoldRatherThanCuttingIt)
{
    const std::vector<std::string> tabs{"Summary", "All", "Texture", "Mesh", "Material", "Shader", "AnimationClip"};
    struct Case
    {
        const char* Name;
        Delegate<void()> Draw;
    };
    // The same seven texts go through three kinds of layout, each too wide for a window of 150.
    // The narrow buttons ask for a width of 10, less than their texts need, and must still not be
    // cut.
    const Case cases[] = {
        {"a toolbar", [&] { std::ignore = Gui::Toolbar(0, tabs, Gui::Height(30)); }},
        {"narrow buttons",
         [&] {
             Gui::BeginHorizontal();
             for (const std::string& tab : tabs)
                 std::ignore = Gui::Button(tab, Gui::Width(10));
             Gui::EndHorizontal();
         }},
        {"a selection grid", [&] { std::ignore = Gui::SelectionGrid(0, tabs, 4); }},
    };
    for (const Case& c : cases)
    {
        Window& window = Show(c.Draw, {{0, 0}, {150, 300}});
        Step(3);
        EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << c.Name;
        for (const std::string& tab : tabs)
            EXPECT_LE(Found(tab).Max().x, 150) << c.Name << ": " << tab;
        // The first and the last text are compared, so one line break anywhere between them is
        // enough.
        EXPECT_LT(Found("AnimationClip").Min.y, Found("Summary").Min.y) << c.Name << ": on a line below";
        window.Owner().Destroy();
    }

    // What cannot wrap is told.
    Show([] { Gui::Label("A label far wider than its window"); }, {{0, 0}, {50, 50}});
    Step(2);
    EXPECT_THAT(Gui::CutTexts(), ElementsAre("A label far wider than its window"));
}

TEST_F(GuiTest, AFlexibleLabelGoesOnBelowWhereWhatItsRowLeavesCannotHoldItsText)
{
    struct Case
    {
        const char* Text;
        bool Below;
    };
    // The fixed label takes 150 of the window's 200, which leaves less than 50. "Short" fits into
    // that and the longer text does not.
    const Case cases[] = {{"Flexible and long", true}, {"Short", false}};
    for (const Case& c : cases)
    {
        Window& window = Show([&] {
            Gui::BeginHorizontal();
            Gui::Label("Fixed", Gui::Width(150));
            Gui::Label(c.Text, Gui::Flexible());
            Gui::EndHorizontal();
        });
        Step(3);
        EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << c.Text;
        EXPECT_LE(Found(c.Text).Max().x, 200) << c.Text;
        if (c.Below)
        {
            EXPECT_LT(Found(c.Text).Min.y, Found("Fixed").Min.y) << c.Text << ": on a line below";
            // The label gets a full line of its own instead of continuing under the gap.
            EXPECT_EQ(Found(c.Text).Min.x, Found("Fixed").Min.x) << c.Text << ": at the row's left edge";
        }
        else
        {
            EXPECT_EQ(Found(c.Text).Min.y, Found("Fixed").Min.y) << c.Text << ": on the line of Fixed";
            EXPECT_GT(Found(c.Text).Min.x, Found("Fixed").Max().x) << c.Text;
        }
        window.Owner().Destroy();
    }
}

TEST_F(GuiTest, ARowInAViewThatScrollsSidewaysKeepsItsCellsOnOneLine)
{
    const std::string names[] = {"Name", "A", "A name far wider than the view's share of it"};
    Vector2 position{};
    Show([&] {
        // The view takes the old position and returns the new one, so the variable has to outlive
        // the frames for scrolling to persist.
        position = Gui::BeginScrollView(position);
        for (const std::string& name : names)
        {
            Gui::BeginHorizontal();
            Gui::Label(name, Gui::Flexible());
            Gui::Label(name + " type", Gui::Width(100));
            Gui::Label(name + " size", Gui::Width(60));
            Gui::EndHorizontal();
        }
        Gui::EndScrollView();
    });
    Step(3);
    EXPECT_THAT(Gui::CutTexts(), IsEmpty()) << "a flexible label is as wide as its text";
    // The third row is left out because its fixed cells lie beyond the view's right edge, where
    // FindControl does not find them.
    for (const std::string& name : {names[0], names[1]})
    {
        EXPECT_EQ(Found(name + " type").Min.y, Found(name).Min.y) << name;
        EXPECT_EQ(Found(name + " size").Min.y, Found(name).Min.y) << name;
    }
    // Taken before scrolling, which moves the view sideways only, so the row's y can still be
    // compared afterwards.
    const Rect longName = Found(names[2]);
    EXPECT_FALSE(Gui::FindControl(names[2] + " type")) << "past the view's edge";

    // Deliberately too far. The view limits the position to what its content allows, and a value
    // above 0 shows that there was something to scroll to.
    position.x = 1000;
    Step(2);
    EXPECT_GT(position.x, 0) << "to which the view scrolls";
    EXPECT_EQ(Found(names[2] + " size").Min.y, longName.Min.y);
}

TEST_F(GuiTest, ARowOfFixedCellsWiderThanItsScrollViewKeepsItsLineFromTheFirstPass)
{
    // No one control is wider than the view, so only the row itself can make the view scroll.
    Vector2 position{};
    Show([&] {
        position = Gui::BeginScrollView(position);
        Gui::BeginHorizontal();
        // Three cells of 80 make 240, more than the 200 of the window, while the third still
        // starts inside it and can be found.
        for (const char* cell : {"One", "Two", "Three"})
            Gui::Label(cell, Gui::Width(80));
        Gui::EndHorizontal();
        Gui::EndScrollView();
    });
    Step(3);
    EXPECT_EQ(Found("Three").Min.y, Found("One").Min.y);
    EXPECT_GT(Found("Three").Min.x, Found("Two").Max().x);
}

TEST_F(GuiTest, AToolbarWhoseTextsFitFillsItsRowInEqualParts)
{
    const std::vector<std::string> tabs{"Log", "Info", "Setting", "Profiler"};
    Show([&] { std::ignore = Gui::Toolbar(0, tabs, Gui::Height(30)); }, {{0, 0}, {300, 100}});
    Step(2);
    EXPECT_EQ(Found("Log").Min.y, Found("Profiler").Min.y);
    EXPECT_FLOAT_EQ(Found("Log").Size.x, Found("Profiler").Size.x);
    // Equal widths alone would also fit a toolbar packed to the left, so the far edge is checked
    // as well.
    EXPECT_GT(Found("Profiler").Max().x, 290) << "reaches the window's far side";
}

TEST_F(GuiTest, APressOnAControlDoesNotReachTheCanvasBelow)
{
    int canvasClicks = 0;
    PlaceCanvasButton(canvasClicks);
    int guiClicks = 0;
    // Adds up over all runs of the closure, so a click reported in two passes would count as 2.
    Show([&] { guiClicks += Gui::Button("Over", Gui::Fixed(100, 40)) ? 1 : 0; });
    Step(2);

    const Vector2 onButton = Found("Over").Center();
    EXPECT_TRUE(Gui::Covers(onButton));
    Click(onButton);
    Step();
    EXPECT_EQ(guiClicks, 1);
    EXPECT_EQ(canvasClicks, 0);

    // A press that leaves the control while held stays the GUI's.
    const Vector2 below = CenterOf("under");
    ASSERT_FALSE(Gui::Covers(below));
    // The release happens over the canvas button, so only the memory of where the press began can
    // keep it from clicking.
    Press(onButton);
    MoveTo(below);
    Release();
    EXPECT_EQ(canvasClicks, 0);

    // The window's free space lets presses through: an overlay leaves the game playable.
    Click({150, 400 - 80});
    EXPECT_EQ(canvasClicks, 1);
}

TEST_F(GuiTest, AControlCutByItsWindowTakesNoPressBelowTheWindow)
{
    int canvasClicks = 0;
    PlaceCanvasButton(canvasClicks);
    // The window's lower edge is 300 points down; its third and fourth buttons reach beyond it.
    Show(
        [] {
            for (const char* text : {"One", "Two", "Three", "Four"})
                std::ignore = Gui::Button(text, Gui::Height(40));
        },
        {{0, 200}, {200, 100}});
    Step(2);
    ASSERT_TRUE(Gui::FindControl("Three"));
    // 5 points under the window's edge, turned into a height from the bottom: 95.
    const float below = 400 - 305;
    // These two make sure that the point lies within the third button's full height. Three buttons
    // of 40 need 120 points and the window has 100, so the button straddles the edge.
    ASSERT_GT(Found("Three").Max().y, below);
    ASSERT_LT(Found("Three").Min.y, below) << "the button's rectangle reaches past the window's edge";
    const Vector2 beside(Found("Three").Center().x, below);
    EXPECT_FALSE(Gui::Covers(beside));
    // The hidden part of the button must not take this click, which belongs to the canvas button
    // there.
    Click(beside);
    EXPECT_EQ(canvasClicks, 1);
}

} // namespace
} // namespace Testing
