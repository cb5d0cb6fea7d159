/*
 * Plays a player's way through the roster, armory, rename, language and battle steps with injected
 * input, and throws at the first thing that is not as expected. Walk awaits the steps in turn, and
 * each relies on the one before having ended on the home page. A step finds what to press by its
 * visible text: Click awaits See, which polls the labels frame by frame and gives a screen
 * position. Expect raises the exception that ends the walk through the awaiting tasks.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/tasks/Wait.h"
#include "sample/battle/Battlefield.h"
#include "sample/ui/Interface.h"
#include "sample/ui/Page.h"
#include "sample/ui/Texts.h"

namespace Sample::Interface
{

using namespace Engine;

namespace
{

using Look = Action<const std::string&>;

constexpr std::int32_t k_PatienceFrames = 600;
constexpr std::int32_t k_DragSteps = 6;
// As the titles count from 1, this is the row with index 2.
constexpr std::int32_t k_ChosenCompany = 3;

void Expect(bool holds, std::string_view what)
{
    if (!holds)
        throw InvalidOperationException(Format("The walk through the interface expected {0}.", what));
}

template <typename... Args>
std::string TextOf(const char* id, const Args&... args)
{
    // An id without a text stands for itself, so the failure message of See then names the id.
    return Format(Texts::Find(id).value_or(id), args...);
}

/// The label that shows that text, once no page is loading.
Handle<Label> FindLabel(const std::string& text)
{
    for (const Handle<Label> label : FindObjects<Label>())
    {
        if (label->IsRunning() && label->Text() == text && !SceneObject::Find("UILoadingMask"))
            return label;
    }
    return nullptr;
}

/// Waits for the text, and gives its place on the screen.
Task<Vector2> See(std::string text)
{
    for (std::int32_t frame = 0; frame < k_PatienceFrames && !FindLabel(text); ++frame)
        co_await NextFrame();
    // One more frame after the text is found; the label is then looked up afresh, since it may
    // have moved or gone meanwhile.
    co_await NextFrame();
    Expect(static_cast<bool>(FindLabel(text)), "the text \"" + text + "\"");
    co_return FindLabel(text)->GetRect().ScreenCenter();
}

/// Once the present frame is drawn: what a step has just seen may reach the screen only in this frame's draws.
Task<> Picture(Look look, std::string name)
{
    co_await EndOfFrame();
    look(name);
}

Task<> Frames(std::int32_t count)
{
    for (; count > 0; --count)
        co_await NextFrame();
}

Task<> Click(std::string text)
{
    // The wait for the text comes first, so the click goes to where the label is once it shows.
    Input::InjectClick(co_await See(std::move(text)));
    co_await Frames(3);
}

/// Leaves the button held.
Task<> DragBetween(Vector2 from, Vector2 to)
{
    // The pointer is moved to the start before the press, so that the drag begins there.
    Input::Inject(MouseMoved{from});
    Input::Inject(MouseButtonChanged{MouseButton::Left, true});
    for (std::int32_t step = 1; step <= k_DragSteps; ++step)
    {
        co_await NextFrame();
        // One move per frame: the first covers a sixth of the way, and the sixth lands on the end
        // point.
        Input::Inject(MouseMoved{Lerp(from, to, static_cast<float>(step) / k_DragSteps)});
    }
    co_await Frames(2);
}

Task<> Release()
{
    Input::Inject(MouseButtonChanged{MouseButton::Left, false});
    co_await Frames(2);
}

// Takes fractions of the screen, so 0.5 and 0.5 give its middle at any resolution.
Vector2 OnScreen(float x, float y)
{
    return Vector2(Screen::Size()) * Vector2(x, y);
}

Task<> WalkRoster(Look look)
{
    const std::string company = TextOf("ui_company", k_ChosenCompany);
    co_await Click(TextOf("ui_roster"));
    co_await Click(company);
    co_await See(TextOf("ui_selected", k_ChosenCompany));
    co_await Picture(look, "roster");

    co_await DragBetween(OnScreen(0.5f, 0.2f), OnScreen(0.5f, 0.8f));
    co_await Release();
    Input::Inject(WheelTurned{{0, -600}});
    co_await Frames(2);
    Expect(!FindLabel(company), "the selected row to have scrolled away");
    co_await Picture(look, "roster-scrolled");

    co_await Click(TextOf("ui_locate"));
    // Longer than the 0.3 seconds over which the roster panel scrolls to the row.
    co_await WaitSeconds(0.5f);
    // The label alone would show that the row is back; its button display being on shows that the
    // selection outlived the scrolling.
    Expect(FindLabel(company) && FindLabel(company)->Owner().GetComponentInParent<TqGame::UI::UIButtonDisplay>()->On(),
           "the selected row to be back");
    co_await Click(TextOf("ui_back"));
}

Task<> WalkArmory(Look look)
{
    co_await Click(TextOf("ui_armory"));
    const Vector2 sword = co_await See(TextOf("ui_sword"));
    const Vector2 rack = co_await See(TextOf("ui_slot_empty"));
    // Stops three quarters of the way to the rack with the button still held, so the picture shows
    // the drag under way; the release then drops the sword there.
    co_await DragBetween(sword, Lerp(sword, rack, 0.75f));
    co_await Picture(look, "armory-drag");
    co_await Release();
    co_await See(TextOf("ui_sword_equipped"));
    co_await Click(TextOf("ui_back"));
}

Task<> WalkRename(Look look)
{
    const std::string name(k_WalkName);
    co_await Click(TextOf("ui_rename"));
    // The click on the hint comes before the typing, so that the input has the focus when the text
    // arrives.
    co_await Click(TextOf("ui_name_hint"));
    Input::Inject(TextTyped{name});
    co_await See(name);
    co_await Picture(look, "rename");
    co_await Click(TextOf("ui_confirm"));
    co_await See(TextOf("ui_commander", name));
    Expect(!TqGame::AOT::App::UI()->IsWindowShown("RenameWindow"), "the window to be gone");
}

Task<> WalkLanguages(Look look)
{
    // The texts are literal because the language changes on the way. The step needs the run to
    // begin in Chinese and leaves it so, and the texts looked up after it are Chinese again.
    co_await Click("English");
    co_await See("Frontier Camp");
    co_await Picture(look, "home-english");
    co_await Click("中文");
    co_await See("边关营地");
}

Task<> WalkBattle(Look look)
{
    co_await Click(TextOf("ui_battle"));
    co_await See(TextOf("ui_battle_hint"));
    co_await Frames(10);
    co_await Picture(look, "battle");

    // Worked out anew at each call, as both the army and the camera may have moved.
    const auto armyOnScreen = [] {
        return Vector2(
            Battlefield::Current()->View().WorldToScreenPoint(Battlefield::Current()->ArmyCenter(Side::Player)));
    };
    const Vector3 eye = Battlefield::Current()->View().GetTransform().Position();
    co_await DragBetween(OnScreen(0.5f, 0.5f), OnScreen(0.6f, 0.5f));
    co_await Release();
    Expect(Battlefield::Current()->View().GetTransform().Position() != eye, "the drag to pan the camera");

    const Vector2 goal = OnScreen(0.85f, 0.3f);
    // Measured after the camera drag, since panning shifts the army on the screen. The march
    // counts once a tenth of the distance is gone: from 400 pixels, at 360 or less.
    const float before = glm::distance(armyOnScreen(), goal);
    Input::InjectClick(goal);
    for (std::int32_t frame = 0; frame < k_PatienceFrames && glm::distance(armyOnScreen(), goal) > before * 0.9f;
         ++frame)
        co_await NextFrame();
    Expect(glm::distance(armyOnScreen(), goal) <= before * 0.9f, "the army to march where it was sent");
    co_await Picture(look, "battle-march");
    co_await Click(TextOf("ui_back"));
}

} // namespace

Task<> Walk(Look look)
{
    co_await See(TextOf("ui_title"));
    co_await Picture(look, "home");
    for (const auto step : {WalkRoster, WalkArmory, WalkRename, WalkLanguages, WalkBattle})
        co_await step(look);
    // The title shows that the last step has led back to the home page.
    co_await See(TextOf("ui_title"));
}

} // namespace Sample::Interface
