/*
 * Feeds touches into the touch system frame by frame and checks which gestures it raises, in which
 * order. The fixture puts a recorder into every slot it tests, and each frame returns the names
 * heard. A touch has a finger number, a position and an optional flag that is false on release; a
 * finger not mentioned in a frame keeps its last state.
 */
#include "engine/graphics/Screen.h"
#include "foundation/touch/TqTouchSystem.h"
#include "tests/support/CanvasTest.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::TqTouch;

namespace
{

struct Gestures : CanvasTest
{
    using T = TqTouchSystem;

    Gestures()
    {
        const auto hear = [this](auto& slot, const char* name) {
            slot = [this, name](auto...) { Heard.push_back(name); };
        };
        hear(T::OnFingerDown, "down"), hear(T::OnFingerHold, "hold"), hear(T::OnFingerHoldEnd, "hold end");
        hear(T::OnDragStart, "drag start"), hear(T::OnDragging, "drag"), hear(T::OnDragEnd, "drag end");
        hear(T::OnDragging_WithUI, "ui drag"), hear(T::OnFingerClick_WithUI, "ui click");
        hear(T::OnFingerClick, "click"), hear(T::OnFingerClick_WithDragOrSwipe, "dragged click");
        hear(T::OnFingerLongClick, "long click"), hear(T::OnDoubleTap, "double tap");
        hear(T::OnFingerSwipe, "swipe"), hear(T::OnFingerActionEnd, "end");
        hear(T::OnMuiltDragStart, "both start"), hear(T::OnMuiltDragging, "both"), hear(T::OnMuiltDragEnd, "both end");
        hear(T::OnScaleStart, "scale start"), hear(T::OnScaling, "scale"), hear(T::OnScaleEnd, "scale end");
        hear(T::OnTwistStart, "twist start"), hear(T::OnTwisting, "twist"), hear(T::OnTwistEnd, "twist end");
    }

    // The slots are static and write to Heard, so the shutdown has to happen here, while Heard
    // still exists.
    ~Gestures() override { Shutdown(); }

    /// What one frame with these touches raises.
    Lines Frame(std::initializer_list<TouchChanged> touches, float delta = k_Delta)
    {
        for (const TouchChanged& touch : touches)
            Input::Inject(touch);
        // Cleared after the touches are queued and before the step, so the result holds the events
        // of this frame alone.
        Heard.clear();
        Step(1, delta);
        return Heard;
    }

    Lines Heard;
    Handle<T> System = T::Create(std::make_shared<TqTouchConfig>());
};

} // namespace

TEST_F(Gestures, TellClicksDoubleTapsAndLongClicksApart)
{
    EXPECT_THAT(Frame({{1, {50, 50}}}), ElementsAre("down", "hold"));
    EXPECT_THAT(Frame({{1, {50, 50}, false}}), ElementsAre("hold", "click", "hold end", "end"));
    EXPECT_THAT(Frame({{2, {50, 50}}}), ElementsAre("down", "double tap", "hold"));
    // The half-second frame makes the press long, so the release gives a long click instead of a
    // click.
    EXPECT_THAT(Frame({{2, {50, 50}, false}}, 0.5f), ElementsAre("hold", "long click", "hold end", "end"));

    // Click and Step do not clear the record as Frame does, so both clicks are counted together.
    // The 30 frames between them are too long for a double tap.
    Heard.clear();
    Click({50, 50});
    Step(30);
    Click({50, 50});
    EXPECT_EQ(std::ranges::count(Heard, "click"), 2);
    EXPECT_THAT(Heard, Not(Contains("double tap")));
}

TEST_F(Gestures, ADragStartsAfterASixtiethOfAnInchAndMayEndAsASwipe)
{
    // At 600 dots per inch the threshold is 10 pixels: a move of 9 is still a hold, and one of 11
    // starts the drag.
    Screen::SetDpi(600);
    Frame({{1, {50, 50}}});
    EXPECT_THAT(Frame({{1, {59, 50}}}), ElementsAre("hold"));
    EXPECT_THAT(Frame({{1, {61, 50}}}), ElementsAre("hold end", "drag start"));
    // Back at the starting point the drag goes on; the threshold matters only for the start.
    EXPECT_THAT(Frame({{1, {50, 50}}}), ElementsAre("drag"));
    // The last frame moves the finger from 50 to 150, which makes the release a swipe of 100
    // pixels.
    EXPECT_THAT(Frame({{1, {150, 50}, false}}), ElementsAre("swipe", "dragged click", "drag end", "end"));
    EXPECT_TRUE(System->IsSwipeOnEnd);
    EXPECT_EQ(System->LastSwipeDelta, Vector2(100, 0));
}

TEST_F(Gestures, AFingerThatStartsOverTheInterfaceUsesItsOwnSlots)
{
    Parse(R"({"components": [{"type": "Canvas"}],
              "children": [{"components": [{"type": "RectTransform"}, {"type": "Image"}]}]})")
        ->Instantiate();
    Frame({{1, {200, 200}}});
    EXPECT_TRUE(System->IsPointerOverSceneObject());
    Frame({{1, {10, 10}}});
    EXPECT_THAT(Frame({}), ElementsAre("ui drag"));
    // The finger has left the image by now, yet its release is an interface click, because the
    // place where it went down decides.
    EXPECT_FALSE(System->IsFingerOverGui());
    EXPECT_THAT(Frame({{1, {10, 10}, false}}), Contains("ui click"));
}

TEST_F(Gestures, TwoFingersDragPinchAndTwistInTurn)
{
    Frame({{1, {100, 100}}});
    EXPECT_THAT(Frame({{2, {200, 100}}}), ElementsAre("hold", "hold end", "end", "both start"));
    // Both fingers move by 50 in the same direction, so their distance and angle stay the same.
    EXPECT_THAT(Frame({{1, {150, 100}}, {2, {250, 100}}}), ElementsAre("both"));

    // The distance grows from 100 to 200, hence the scale of 2. Next the second finger moves up by
    // 200 at a horizontal distance of 200, which turns the line by 45 degrees.
    EXPECT_THAT(Frame({{1, {100, 100}}, {2, {300, 100}}}), ElementsAre("both end", "scale start"));
    EXPECT_FLOAT_EQ(System->ScaleValue, 2);
    EXPECT_THAT(Frame({{2, {300, 300}}}), ElementsAre("scale end", "twist start"));
    EXPECT_NEAR(System->TwistValue, 45, 0.01);
    EXPECT_EQ(System->TouchPoint_2(), Vector2(300, 300));

    EXPECT_THAT(Frame({{2, {300, 300}, false}}, 1), ElementsAre("twist end", "drag start"));
    // With one finger left, the second point falls back to that finger.
    EXPECT_EQ(System->TouchPoint_2(), Vector2(100, 100));
}

TEST_F(Gestures, NothingIsRaisedWhileClicksAreOffAndNoFingerSticks)
{
    Frame({{1, {50, 50}}});
    System->canClick = false;
    EXPECT_THAT(Frame({{1, {50, 50}, false}}, 1), IsEmpty());
    System->canClick = true;
    // If the first finger were still held after its unheard release, this one would count as a
    // second finger and give no click.
    Frame({{2, {70, 70}}});
    EXPECT_THAT(Frame({{2, {70, 70}, false}}), Contains("click"));

    System->SetConfig(nullptr);
    // The threshold is kept in the configuration, so without one it cannot be set.
    EXPECT_THROW(System->SetTapThreshold(1), NullReferenceException);
}
