/*
 * Drives buttons, labels, images and lists through simulated clicks, drags and frames, and checks
 * what they report and show. The fixtures build widgets from JSON text: Widgets counts the sounds
 * that are played, and Lists adds a grid of fixed-size rows, so that the expected indices and
 * scroll offsets follow from plain arithmetic. Screen y grows upwards, while rows run down from
 * the top. A change is usually followed by Step, because rows are filled and nodes go away as
 * frames pass.
 */
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Canvas.h"
#include "tests/ui/UITest.h"
#include "ui/UIButton.h"
#include "ui/UIList.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::UI;

namespace
{

// The child "check" starts inactive, so finding it in the scene later shows that the button has
// turned it on.
std::string ButtonOf(const std::string& type, const std::string& name = "row")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button"}, {"type": "UIButtonDisplay", "check": "check", "buttonType": ")" +
           type + R"(",
                             "sound": "builtin:engine/shaders/Common.glsl"}],
        "children": [{"name": "check", "id": "check", "active": false}]})";
}

struct Widgets : UITest
{
    Widgets()
    {
        Config->InternalPlayAudioFunc = [this](UIBase&, const std::shared_ptr<AudioClip>&) { ++Sounds; };
    }

    int Sounds = 0;
};

/// A list of 400 by 400 whose rows are 100 high.
struct Lists : Widgets
{
    // Both arguments are pasted into JSON objects. The flags follow a comma, so they can't be
    // empty, and a scroll text has to begin with its own comma.
    void MakeList(const std::string& flags, const std::string& scroll = "")
    {
        List = Make<UIList>(
            R"({"components": [{"type": "Image"}, {"type": "ScrollView", "content": "grid", "inertia": false)" +
            scroll + R"(}, {"type": "UIListDisplay", )" + flags + R"(}], "children": [{"id": "grid", "components": [
                {"type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "size": [400, 0]},
                {"type": "UIGridDisplay", "origins": [)" +
            ButtonOf("Radio") + "," + ButtonOf("Button", "header") + "]}]}]}");
        Grid = List->grid();
        // These three handlers stand in for a layout: row i covers i * 100 to i * 100 + 100 from
        // the top, and the content is count * 100 high. The viewport of 400 therefore shows four
        // whole rows.
        Grid->calculateLayoutInputVerticalHandle = [](RectTransform&, int count) { return count * 100.0f; };
        Grid->setLayoutHorizontalHandle = [](int, ItemWrapper& slot) {
            slot.SetInsetAndSizeFromParentEdge(Edge::Left, 0, 400);
        };
        Grid->setLayoutVerticalHandle = [](int index, ItemWrapper& slot) {
            slot.SetInsetAndSizeFromParentEdge(Edge::Top, index * 100.0f, 100);
        };
        Grid->itemRenderer = [this](int index, UIBase&) { Rendered.push_back(index); };
    }

    // Slots that hold no button are skipped. In a virtual list those are the rows far from the
    // viewport, so the result tells which rows really exist.
    std::vector<int> SlotsWhere(const Delegate<bool(UIButton&)>& holds) const
    {
        std::vector<int> indices;
        for (int i = 0; i < Grid->Count(); ++i)
        {
            if (const auto row = std::dynamic_pointer_cast<UIButton>(Grid->GetItemByIndex(i)); row && holds(*row))
                indices.push_back(i);
        }
        return indices;
    }

    std::vector<int> Filled() const
    {
        return SlotsWhere([](UIButton&) { return true; });
    }
    std::vector<int> Checked() const
    {
        return SlotsWhere([](UIButton& row) { return row.On(); });
    }
    // The content hangs from its top edge, so this is the distance by which it has moved up: 200
    // puts row 2 at the top of the viewport.
    float Scrolled() const { return Grid->rectTransform()->AnchoredPosition().y; }

    std::shared_ptr<UIList> List;
    std::shared_ptr<UIGrid> Grid;
    std::vector<int> Rendered;
};

} // namespace

TEST_F(Widgets, EachKindOfButtonReportsItsOwnClicks)
{
    // Each button is clicked twice. A radio that is on ignores the second click, hence 1 and on; a
    // check box goes on and off again, hence 2 and off.
    const std::tuple<std::string, int, bool> cases[] = {
        {"Button", 2, false}, {"Radio", 1, true}, {"CheckBox", 2, false}};
    for (const auto& [type, expectedClicks, on] : cases)
    {
        const auto button = Make<UIButton>(ButtonOf(type));
        int clicks = Sounds = 0;
        button->onClick->Add([&] { ++clicks; });
        Click({200, 200});
        Click({200, 200});
        EXPECT_EQ(clicks, expectedClicks) << type;
        EXPECT_EQ(Sounds, expectedClicks) << type;
        EXPECT_EQ(button->On(), on) << type;
        EXPECT_EQ(static_cast<bool>(SceneObject::Find("check")), on) << type;
        // The old button has to be gone before the next round, or its child and its place under
        // the pointer would mix with the new one's.
        button->Dispose();
        Step();
    }
}

TEST_F(Widgets, AHeldButtonSignalsEveryFrameUntilItIsHiddenOrDisabled)
{
    const auto button = Make<UIButton>(ButtonOf("Button"));
    int presses = 0;
    button->onPress->Add([&] { ++presses; });
    const Action<bool> switches[] = {[&](bool on) { button->SetInteractable(on); },
                                     [&](bool on) { button->SetActive(on); }};
    for (const Action<bool>& set : switches)
    {
        presses = 0;
        Press({200, 200});
        Step(2);
        set(false);
        set(true);
        // The pointer is still down and the button is on again, so these frames would raise the
        // count if the hold outlived the switch.
        Step(2);
        Release();
        EXPECT_EQ(presses, 3);
    }
}

TEST_F(Widgets, LabelsAndImagesFollowTheLanguage)
{
    StringMap<std::string> texts{{"hello", "Hello {0}"}, {"flag", "flag_en"}, {"bad", "{7}"}};
    // An unknown id gives no text, and the label then shows the id itself, as "absent" does below.
    Config->InternalTransferLocalizationFunc = [&](const std::string& id) {
        return texts.contains(id) ? std::optional(texts[id]) : std::nullopt;
    };
    Lines sprites;
    Config->InternalLoadSpriteFunc = [&](UIImage&, const std::string& name) { sprites.push_back(name); };
    // The children are called "title" and "icon" because SetTitle and SetIcon look for direct
    // children of these names.
    const auto panel = Make(R"({"components": [{"type": "UIDisplay"}], "children": [
        {"name": "title", "components": [{"type": "Label"}, {"type": "UILabelDisplay", "textId": "hello"}]},
        {"name": "icon", "components": [{"type": "Image"}, {"type": "UIImageDisplay", "textId": "flag"}]}]})");
    const auto label = panel->GetChild<UILabel>();

    Root->Localize();
    EXPECT_EQ(label->text(), "Hello {0}");
    label->Localize("hello", "Ann");
    EXPECT_EQ(label->text(), "Hello Ann");
    texts["hello"] = "你好，{0}";
    // No argument is passed here: the label has to remember "Ann" and put it into the new
    // language's text.
    Root->Localize();
    EXPECT_EQ(label->text(), "你好，Ann");

    label->Localize("absent");
    EXPECT_EQ(label->text(), "absent");
    // The text asks for argument 7 and only one is given, so it is shown unformatted and one error
    // is logged.
    label->Localize("bad", 1);
    EXPECT_EQ(label->text(), "{7}");
    EXPECT_THAT(TakeErrors(), SizeIs(1));

    panel->SetIcon("sword");
    panel->SetTitle("hello");
    // An empty title is ignored, so the label keeps "hello". That is the literal word, since
    // SetTitle doesn't look its text up.
    panel->SetTitle("");
    EXPECT_THAT(sprites, ElementsAre("flag_en", "sword"));
    EXPECT_EQ(label->text(), "hello");
}

TEST_F(Widgets, OneWithoutItsComponentThrowsOnUse)
{
    const auto label = Make<UILabel>(R"({"components": [{"type": "UILabelDisplay"}]})");
    EXPECT_THROW(label->SetText("x"), NullReferenceException);
}

TEST_F(Lists, AVirtualListFillsOnlyTheSlotsNearItsViewport)
{
    MakeList(R"("virtual": true)");
    Grid->SetCount(1000);
    // Row 500 has its centre at 50050, so the viewport covers 49850 to 50250, which is rows 498 to
    // 502. One more row on either side makes 497 to 503.
    List->LocateItem(500, {0.5f, 0.5f}, 0);
    Step();
    EXPECT_THAT(Filled(), ElementsAre(497, 498, 499, 500, 501, 502, 503));
    EXPECT_THAT(Grid->GetItemByIndex(500)->rectTransform()->ScreenCenter(), IsNear(Vector2(200, 200), 0.01f));

    Rendered.clear();
    const std::size_t nodes = FindObjects<SceneObject>().size();
    // After 40 the viewport begins at 49890, still in row 498, and nothing changes. After 60 more
    // it begins at 49950, in row 499, so row 504 is filled and row 497 is given up. The equal node
    // count shows that its node is used again.
    Drag({200, 100}, {200, 140});
    Drag({200, 100}, {200, 160});
    EXPECT_THAT(Rendered, ElementsAre(504));
    EXPECT_EQ(Filled().front(), 498);
    EXPECT_EQ(FindObjects<SceneObject>().size(), nodes);

    const CanvasCounters before = Canvases::Counters();
    // Frames in which nothing moves must cost no layout and no mesh.
    Step(3);
    EXPECT_EQ(Canvases::Counters().Layouts, before.Layouts);
    EXPECT_EQ(Canvases::Counters().MeshRebuilds, before.MeshRebuilds);

    EXPECT_EQ(Grid->Add(Grid->Origins()[0]), nullptr);
    Grid->SetCount(2);
    Step(2);
    EXPECT_THAT(Filled(), ElementsAre(0, 1));
}

TEST_F(Lists, TheSelectionSurvivesScrollingAwayAndBack)
{
    MakeList(R"("virtual": true)");
    Grid->SetCount(100);
    std::vector<int> clicked;
    Grid->onItemClick = [&](UIBase& item) { clicked.push_back(Grid->GetIndexByItem(item)); };
    Step();
    // Height 350 is 50 below the top, in row 0, and 150 is 250 below it, in row 2. The second
    // click on row 2 finds it selected and isn't reported.
    for (const float y : {350, 150, 150})
        Click({200, y});
    EXPECT_THAT(clicked, ElementsAre(0, 2));

    // Row 99 begins at 9900, but the content of 10000 can move by 9600 at most before its end
    // meets the viewport's.
    List->LocateItem(99, {0, 1}, 0);
    Step();
    EXPECT_NEAR(Scrolled(), 9600, 0.01);
    EXPECT_THAT(Checked(), IsEmpty());

    // Scrolling takes 0.3 seconds: after two steps of 0.1 it is still on its way, and after four
    // it rests at 200, the top of row 2.
    List->LocateItem(2, {0, 1}, 0.3f);
    Step(2, 0.1f);
    EXPECT_GT(Scrolled(), 300);
    Step(2, 0.1f);
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    EXPECT_THAT(Checked(), ElementsAre(2));

    List->LocateItem(100, {0, 0}, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("Index out of range."));
}

TEST_F(Lists, InsertingAndRemovingKeepTheSelectionOnItsElement)
{
    MakeList(R"("virtual": false)");
    Grid->SetCount(2);
    EXPECT_TRUE(Grid->SetSelectedIndex(1));
    // The new row pushes the selected one from 1 to 2, and removing row 0 brings it back to 1.
    // Removing the selected row itself clears the selection, and one row is left, so index 1 is
    // out of range.
    Grid->Insert(1, Grid->Origins()[0]);
    EXPECT_THAT(Checked(), ElementsAre(2));
    Grid->RemoveAt(0);
    EXPECT_EQ(Grid->SelectedIndex(), 1);
    Grid->RemoveAt(1);
    EXPECT_EQ(Grid->SelectedIndex(), -1);
    EXPECT_THROW(Grid->RemoveAt(1), ArgumentOutOfRangeException);

    Grid->itemProvider = [](int index) { return index == 0 ? 1 : 0; };
    Grid->SetCount(3);
    EXPECT_EQ(Grid->GetItemByIndex(0)->name(), "header");
    EXPECT_THAT(Checked(), IsEmpty());

    // Content that is shorter than the viewport stays where it is.
    List->LocateItem(2, {0.5f, 0}, 0);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Lists, ShareAPoolUntilTheLastIsDisposed)
{
    MakeList(R"("virtual": false)");
    const auto first = List;
    // This replaces List, so the first list is kept in a variable of its own to be disposed
    // separately.
    MakeList(R"("virtual": false)");
    first->Dispose();
    Step();
    EXPECT_TRUE(SceneObject::Find("UIBasePool-row"));
    List->Dispose();
    Step();
    EXPECT_THAT(FindObjects<SceneObject>(), SizeIs(1));
}

TEST_F(Lists, SurviveARendererThatShrinksOrDisposesThem)
{
    for (const char* flags : {R"("virtual": true)", R"("virtual": false)"})
    {
        MakeList(flags);
        // The list is changed while it is filling its rows. Row 3 cuts the count to 1, so the rest
        // of the pass must not touch slots that no longer exist.
        Grid->itemRenderer = [&](int index, UIBase&) { index == 3 ? Grid->SetCount(1) : void(); };
        Grid->SetCount(50);
        Step(2);
        EXPECT_THAT(Filled(), ElementsAre(0));

        Grid->itemRenderer = [&](int index, UIBase&) { index == 2 ? List->Dispose() : void(); };
        Grid->SetCount(50);
        Step(2);
        EXPECT_THAT(FindObjects<SceneObject>(), SizeIs(1));
    }
}

TEST_F(Lists, PassDragsAcrossTheirAxisToTheParent)
{
    MakeList(R"("penetrate": true)");
    Grid->SetCount(20);
    int parentDrags = 0;
    Root->OnEndDrag.Add([&](const PointerEvent&) { ++parentDrags; });
    Step();

    Drag({100, 100}, {300, 200});
    // Equal movement on both axes goes to the parent as well; the list scrolls only when the
    // vertical part is larger, as with 20 and 100 below.
    Drag({100, 100}, {200, 200});
    EXPECT_EQ(parentDrags, 2);
    EXPECT_EQ(Scrolled(), 0);

    Drag({100, 100}, {120, 200});
    EXPECT_EQ(parentDrags, 2);
    EXPECT_NEAR(Scrolled(), 100, 0.01);
}
