/*
 * Drives canvas controls with injected input and checks the callbacks, texts and positions that
 * follow. A test builds a canvas from JSON with Make, finds its controls by name, sends pointer or
 * key events and lets frames run before it looks. Positions lie in a space 400 points square with
 * the origin at the bottom left, so a control centred on the canvas has its middle at (200, 200).
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/ScrollView.h"
#include "tests/support/CanvasTest.h"

#include <SDL2/SDL_events.h>

using namespace Engine;
using namespace Testing;

namespace
{

struct Spy : Component, IPressHandler, IClickHandler, IDragHandler, IDropHandler
{
    void OnPointerDown(const PointerEvent&) override { Heard.emplace_back("down"); }
    void OnPointerUp(const PointerEvent&) override { Heard.emplace_back("up"); }
    void OnPointerClick(const PointerEvent&) override { Heard.emplace_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { Heard.emplace_back("begin"); }
    void OnDrag(const PointerEvent&) override { Heard.emplace_back("drag"); }
    void OnEndDrag(const PointerEvent&) override { Heard.emplace_back("end"); }
    void OnDrop(const PointerEvent&) override { Heard.emplace_back("drop"); }

    Lines Heard;
};

struct Controls : CanvasTest
{
    // Wraps the child's JSON in a canvas whose own Image can be hit, and returns the canvas
    // object, not the child. The text is pasted in as it is, so it must be valid between the
    // brackets of an array.
    Handle<SceneObject> Make(const std::string& child)
    {
        return Parse(R"({"components": [{"type": "Canvas"}, {"type": "Image"}], "children": [)" + child + "]}")
            ->Instantiate();
    }

    void Type(std::initializer_list<InputEvent> events)
    {
        for (const InputEvent& event : events)
            Input::Inject(event);
        Step(4);
    }
};

} // namespace

TEST_F(Controls, EventsBubbleAndADragTakesThePressFromAButton)
{
    // Make returns the canvas, so the Spy sits above the button and hears only what nothing below
    // it handles.
    Spy& spy = *Make(R"({"name": "button", "components": [{"type": "RectTransform"}, {"type": "Button"}],
                         "children": [{"components": [{"type": "Image"}]}]})")
                    ->AddComponent<Spy>();
    Get<Button>("button").Clicked().Add([&] { spy.Heard.emplace_back("button"); });

    // This click lands on the bare canvas and gives the Spy its down, up and click. The touch
    // after it lands on the button, which keeps the press to itself and adds just "button"; a
    // shift of 3 points is too small to become a drag.
    Click({10, 10});
    Input::Inject(TouchChanged{7, {200, 200}});
    Input::Inject(TouchChanged{7, {203, 200}, false});
    Step(2);
    EXPECT_THAT(std::exchange(spy.Heard, {}), ElementsAre("down", "up", "click", "button"));

    Drag({160, 200}, {240, 200});
    EXPECT_THAT(spy.Heard, ElementsAre("begin", "drag", "drag", "drop", "end"));
}

TEST_F(Controls, AButtonIgnoresAPressThatWasInterruptedOrEndsElsewhere)
{
    Make(R"({"name": "button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                              {"type": "CanvasGroup"}]})");
    Button& button = Get<Button>("button");
    int clicks = 0;
    button.Clicked().Add([&] { ++clicks; });

    // The first two interruptions undo themselves before the release, so the press must be dropped
    // at the moment of the change. The CanvasGroup stays switched off, so it has to come last:
    // presses after it could not click anyway.
    const Action<> interruptions[] = {[&] { button.SetInteractable(false), button.SetInteractable(true); },
                                      [&] { button.Owner().SetActive(false), button.Owner().SetActive(true); },
                                      [&] { MoveTo({10, 10}); },
                                      [&] { Get<CanvasGroup>("button").Interactable = false; }};
    for (const Action<>& interrupt : interruptions)
    {
        Press({200, 200});
        interrupt();
        Release();
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, SystemEventsArriveWithTheOriginAtTheBottomLeft)
{
    // SDL counts y downwards, so row 0 of 400 becomes 399. Finger positions are fractions of the
    // window: (0.5, 0.25) becomes (0.5 * 400, 0.75 * 400) = (200, 300).
    SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 30, .y = 0}};
    SDL_Event finger{.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.5f, .y = 0.25f}};
    // SDL marks mouse events that it makes from touches with this id. If it were not ignored, the
    // mouse would leave (30, 399).
    SDL_Event echo{.motion = {.type = SDL_MOUSEMOTION, .which = SDL_TOUCH_MOUSEID, .x = 200, .y = 100}};
    for (const SDL_Event& event : {click, finger, echo})
        Input::Receive(event);
    Step(2);

    EXPECT_TRUE(Input::IsDown(MouseButton::Right));
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 399));
    ASSERT_THAT(Input::Touches(), SizeIs(1));
    EXPECT_EQ(Input::Touches()[0].Position, Vector2(200, 300));
    EXPECT_TRUE(Input::TouchSupported());
}

TEST_F(Controls, ASliderFollowsThePointerInWholeSteps)
{
    Make(R"({"name": "slider", "components": [{"type": "RectTransform", "size": [200, 20]}, {"type": "Image"},
                {"type": "Slider", "fill": "fill", "max": 10, "wholeNumbers": true}],
             "children": [{"name": "fill", "id": "fill", "components": [{"type": "RectTransform", "margins": [0, 0, 0, 0]}]}]})");
    std::vector<float> values;
    Slider& slider = Get<Slider>("slider");
    slider.ValueChanged->Add([&](float value) { values.push_back(value); });

    // The slider spans x from 100 to 300. The press at 142 gives 0.21 * 10 = 2.1, rounded to 2,
    // and the end at 390 is clamped to 10.
    Drag({142, 200}, {390, 200});
    slider.SetDirection(SliderDirection::RightToLeft);
    // Counted from the right, 240 is (300 - 240) / 200 = 0.3 of the way, hence 3. The fill then
    // covers 240 to 300, with its centre at 270.
    Click({240, 200});
    EXPECT_THAT(values, ElementsAre(2, 5, 10, 3));
    EXPECT_THAT(CenterOf("fill"), IsNear(Vector2(270, 200)));
}

TEST_F(Controls, AScrollViewGlidesAfterAFlickAndStopsAtItsEnds)
{
    Make(R"({"components": [{"type": "Image"}, {"type": "ScrollView", "content": "content"}], "children": [
        {"name": "content", "id": "content", "components": [
            {"type": "RectTransform", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 5000]}]}]})");
    RectTransform& content = Get<RectTransform>("content");

    Drag({200, 300}, {200, 100});
    EXPECT_THAT(content.AnchoredPosition(), IsNear(Vector2(0)));

    // The pointer moves the content by only 100, so a rest beyond 200 comes from the glide.
    Drag({200, 100}, {250, 200});
    Step(300);
    const Vector2 rested = content.AnchoredPosition();
    EXPECT_GT(rested.y, 200);
    EXPECT_EQ(rested.x, 0);
    Step(10);
    EXPECT_EQ(content.AnchoredPosition(), rested);

    // The turn is far longer than the content, which stops at 5000 - 400 = 4600. Once shrunk to
    // 100 it fits the view and has to return to 0.
    Type({WheelTurned{{0, -1000}}});
    EXPECT_NEAR(content.AnchoredPosition().y, 4600, 0.1);
    content.SetSize(Axis::Vertical, 100);
    Step();
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.1);
}

TEST_F(Controls, AnInputFieldEditsByCodePoint)
{
    Make(R"({"name": "field", "components": [{"type": "RectTransform", "size": [300, 40]}, {"type": "Image"},
                {"type": "InputField", "label": "text", "characterLimit": 5}],
             "children": [{"name": "text", "id": "text", "components": [{"type": "Label"}]}]})");
    InputField& field = Get<InputField>("field");
    field.ValidateInput = [](const std::string&, int, char32_t added) { return added == '!' ? U'\0' : added; };
    Lines ended;
    field.EditEnded->Add([&](const std::string& text) { ended.push_back(text); });

    Type({TextTyped{"unheard"}});
    Click({200, 200});
    EXPECT_TRUE(Input::IsTextInputActive());
    Type({TextTyped{"常山"}, TextComposed{"zhao"}});
    EXPECT_EQ(Get<Label>("text").Text(), "常山zhao");
    // The validator drops the '!' and the limit of 5 drops the last two characters, leaving 常山赵子龙.
    // Delete at the start takes 常, and Backspace behind 山 takes that one.
    Type({TextTyped{"赵!子龙在此"}, KeyChanged{Key::Home}, KeyChanged{Key::Delete}, KeyChanged{Key::Right},
          KeyChanged{Key::Backspace}});
    EXPECT_EQ(field.Text(), "赵子龙");

    Type({KeyChanged{Key::Shift}, KeyChanged{Key::Right}, KeyChanged{Key::Shift, false}, KeyChanged{Key::Control},
          KeyChanged{Key::X}, KeyChanged{Key::Control, false}, KeyChanged{Key::Enter}});
    EXPECT_EQ(Input::Clipboard(), "赵");
    EXPECT_FALSE(Input::IsTextInputActive());

    // A click to the right of the text puts the caret at its end. Escape drops the x yet still
    // reports an ended edit, with the old text.
    Click({340, 200});
    Type({TextTyped{"x"}, KeyChanged{Key::Escape}});
    Click({340, 200});
    Type({KeyChanged{Key::Control}, KeyChanged{Key::V}});
    Click({10, 10});
    EXPECT_THAT(ended, ElementsAre("子龙", "子龙", "子龙赵"));
}
