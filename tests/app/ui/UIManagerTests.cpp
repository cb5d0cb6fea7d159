/*
 * Drives the UI manager through page navigation, windows, modal backgrounds, stashes, safe-area
 * adjustment and links. Small pages and a dialog record their hooks in the shared s_Script; a test
 * reads and empties that record with TakeCalls, and can plant a one-time deed that throws or
 * navigates from inside a hook. The fixture builds the root and the mask before it starts the
 * manager, and its destructor checks that stopping the manager leaves no element behind.
 */
#include "app/managers/ui/LinkText.h"
#include "app/managers/ui/UIExtensions.h"
#include "app/managers/ui/Views.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/Wait.h"
#include "tests/app/support/AppTest.h"
#include "tests/support/CanvasTest.h"
#include "ui/UIRoot.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;
using namespace TqGame::AOT::UI;
namespace Ui = TqGame::UI;

namespace
{

/// What the pages and windows of a test report, and how they behave.
struct Script
{
    void Say(const std::string& call)
    {
        Calls.push_back(call);
        // The call is already recorded, so a hook that throws still shows up. The deed leaves the
        // map before it runs, so it cannot set itself off again, and a retry after a failure goes
        // through.
        if (const auto deed = Deeds.extract(call))
            deed.mapped()();
    }

    Lines Calls;
    StringMap<Action<>> Deeds; ///< Each runs once, from inside that hook.
    bool Slow = false;         ///< Loading takes a frame.
    Action<> HideAnimation;
    bool AnimatesHiding = false;
} s_Script;

Task<std::shared_ptr<UIBase>> LoadContent(std::shared_ptr<UIBase> parent, std::string name)
{
    // With Slow set, the load is suspended here and a test can act while it is pending. The parent
    // is held by value, so it outlives the wait.
    if (s_Script.Slow)
        co_await NextFrame();
    s_Script.Say("init " + name);
    co_return Ui::UIUtility::CreateUIBase<UIBase>(parent.get(), CanvasTest::Parse(R"({"name": "Content",
        "components": [{"type": "RectTransform"}, {"type": "UIDisplay"}]})"));
}

// The letter makes each page a class of its own and names it in the record; T is the data that a
// navigation passes to it.
template <char Letter, typename T = void>
struct Page : UIView<T>
{
    Task<std::shared_ptr<UIBase>> OnInit() override { return LoadContent(this->shared_from_this(), {Letter}); }
    void OnEnter() override { s_Script.Say(std::string("enter ") + Letter); }
    void OnExit() override { s_Script.Say(std::string("exit ") + Letter); }
    void OnDispose() override { s_Script.Say(std::string("dispose ") + Letter); }
};

using A = Page<'A'>;
using B = Page<'B'>;
using Item = Page<'D', int>;

struct Camp : SceneView<std::string>
{
    // Records the data instead of a fixed name, so a test sees which value the entry was given.
    void OnEnter() override { s_Script.Say("enter " + Data()); }
    void OnDispose() override { s_Script.Say("dispose camp"); }
};

struct Dialog : UIWindow<int>
{
    Task<std::shared_ptr<UIBase>> OnInit() override { return LoadContent(shared_from_this(), "dialog"); }
    void OnShown() override { s_Script.Say("shown"); }
    void OnHide() override { s_Script.Say("hide"); }

    void DoHideAnimation(Action<> callback) override
    {
        // Either ends the hiding at once or keeps the callback, for a test to call late, after the
        // window has been shown again.
        s_Script.AnimatesHiding ? void(s_Script.HideAnimation = callback) : callback();
    }

    // A stashed window still counts as shown while its panel is inactive, so tests look at the
    // panel itself.
    bool Visible() const { return IsLive(ContentPanel()) && ContentPanel()->active(); }
    using UIWindow<>::ContentPanel;
};

struct Inset : IUILayoutAdjuster
{
    Handle<RectTransform> GetRoot() override { return Rect; }
    Handle<RectTransform> Rect;
};

Lines TakeCalls()
{
    return std::exchange(s_Script.Calls, {});
}

[[noreturn]] void Fail()
{
    throw InvalidDataException("broken");
}

struct Interface : AppTest
{
    Interface()
    {
        // The initialiser of Manager has already added the manager by now, but it is started only
        // at the end, when the modal asset, the root and the mask are there.
        s_Script = {};
        StartAssets({{"UIModal.json",
                      R"({"components": [{"type": "Image"}, {"type": "Button"}, {"type": "UIButtonDisplay"}]})"}});
        const auto config = std::make_shared<Ui::UIConfig>();
        config->RootAsset = CanvasTest::Parse(R"({"components": [{"type": "Canvas"}, {"type": "UIRootDisplay"}]})");
        Manager.Initialize(config, CanvasTest::Parse(R"({"name": "Mask", "components": [{"type": "UIDisplay"}]})"));
        Start<UIManager>();
    }

    /// Whatever a test did, no element outlasts the manager's exit.
    ~Interface() override
    {
        // Deeds may refer to locals of a test that has ended, so the unused ones go before
        // stopping the manager runs any more hooks.
        s_Script.Deeds.clear();
        Stop<UIManager>();
        Step(2);
        EXPECT_THAT(FindObjects<RectTransform>(), IsEmpty());
        s_Script = {};
    }

    static bool IsUp(const char* name) { return static_cast<bool>(SceneObject::Find(name)); }
    // Start finds the manager that was added before, so the reference Manager stays good across
    // this.
    void Reenter() { Stop<UIManager>(), Start<UIManager>(); }

    UIManager& Manager = Add<UIManager>();
};

} // namespace

TEST_F(Interface, ANewPageEntersUnderTheMaskBeforeTheOldOneExits)
{
    s_Script.Slow = true;
    Await(Manager.Forward<A>());
    const auto dialog = Await(OpenWindow<Dialog>(Manager.Current().get()));
    TakeCalls();

    const Task<> forward = Manager.Forward<B>();
    EXPECT_TRUE(IsUp("Mask"));
    Await(forward);
    EXPECT_FALSE(IsUp("Mask"));
    // The dialog belongs to A, so it hides as A is left, after B has entered and before A exits.
    EXPECT_THAT(TakeCalls(), ElementsAre("init B", "enter B", "hide", "exit A"));
    EXPECT_TRUE(IsUp("Page - Content/ContentPane"));

    Await(Manager.Back());
    // The first Back has returned to A, the bottom of the stack; this one reports an error and
    // moves nothing.
    Await(Manager.Back());
    EXPECT_THAT(TakeCalls(), ElementsAre("enter A", "exit B"));
    EXPECT_THAT(TakeErrors(), ElementsAre("current is the Top view, cannot pop!"));

    // B was kept when it was left, so it enters without another init. A is disposed, and its
    // dialog with it.
    Await(Manager.Home<B>());
    EXPECT_THAT(TakeCalls(), ElementsAre("enter B", "exit A", "dispose A"));
    EXPECT_FALSE(IsLive(dialog));
}

TEST_F(Interface, GoingBackRestoresThePagesData)
{
    Await(Manager.Forward<Item>(1));
    Await(Manager.Forward<Camp>(std::string("north")));
    Await(Manager.Forward<Item>(2));
    EXPECT_EQ(Manager.GetView<Item>()->Data(), 2);
    // The history is 1, north, 2. The first Back enters north for the second time, and the next
    // puts 1 back into the Item page.
    Await(Manager.Back());
    Await(Manager.Back());
    EXPECT_EQ(Manager.GetView<Item>()->Data(), 1);
    EXPECT_EQ(std::ranges::count(TakeCalls(), "enter north"), 2);

    // Camp takes a string, not an int. The call fails before any hook runs and leaves Camp's data
    // at north, as the next check shows.
    EXPECT_THROW(Await(Manager.Forward<Camp>(5)), InvalidCastException);
    Await(Manager.Home<Camp>());
    EXPECT_THAT(TakeCalls(), ElementsAre("enter north", "exit D", "dispose D"));
}

TEST_F(Interface, AHomePageThatNavigatesOnLeavesTheCurrentPageCached)
{
    for (const bool slow : {false, true})
    {
        s_Script.Slow = slow;
        // Navigates from inside A's entry, before Home has finished, so Home completes when A is
        // no longer the current page.
        s_Script.Deeds["enter A"] = [&] { Manager.Forward<B>().Forget(); };
        const auto home = Manager.GetView<A>();
        Await(Manager.Home<A>());
        Step(2);

        EXPECT_EQ(Manager.Current(), Manager.GetView<B>());
        EXPECT_FALSE(Manager.GetView<A>()->IsDisposed());
        EXPECT_FALSE(IsUp("Mask"));
        const Lines calls = TakeCalls();
        // The search starts at the disposal of A, or at the end if there was none: A must not exit
        // after it was disposed.
        EXPECT_EQ(std::find(std::ranges::find(calls, "dispose A"), calls.end(), "exit A"), calls.end());
        Reenter();
        TakeCalls();
    }
}

TEST_F(Interface, AFailedEntryLeavesThePreviousPageCurrent)
{
    Await(Manager.Home<A>());
    // B's view has been created when its content fails, so it must be left inactive, with the mask
    // down and A still current.
    s_Script.Deeds["init B"] = Fail;
    EXPECT_THROW(Await(Manager.Forward<B>()), InvalidDataException);
    EXPECT_EQ(Manager.Current(), Manager.GetView<A>());
    EXPECT_FALSE(IsUp("Mask") || Manager.GetView<B>()->active());

    Await(Manager.Forward<B>());
    // This failure comes on the way back. The history must survive it, since the second Back, with
    // the deed used up, still leads to A.
    s_Script.Deeds["enter A"] = Fail;
    EXPECT_THROW(Await(Manager.Back()), InvalidDataException);
    Await(Manager.Back());
    EXPECT_EQ(Manager.Current(), Manager.GetView<A>());
}

TEST_F(Interface, WhatIsDisposedWhileItLoadsIsNeverShown)
{
    s_Script.Slow = true;
    const Task<> page = Manager.Home<A>();
    const auto window = OpenWindow<Dialog>(&Manager);
    // Both loads are waiting for their frame, so they end after the manager has disposed of the
    // page and the window.
    Reenter();
    Await(page);
    Await(window);
    // The loads still run to their init, but neither "enter" nor "shown" may follow.
    EXPECT_THAT(TakeCalls(), UnorderedElementsAre("exit A", "dispose A", "init A", "init dialog"));
    EXPECT_FALSE(IsUp("Content") || IsUp("Mask"));
}

TEST_F(Interface, AGroupHasOneWindowOfEachClass)
{
    s_Script.Slow = true;
    const auto opening = OpenWindow<Dialog>(&Manager, 1);
    // Opened while the first call is still loading, this gets the same window at once and gives it
    // the data 2. The close that follows does not keep the window from being shown when its
    // content arrives.
    const auto dialog = OpenWindow<Dialog>(&Manager, 2).Result();
    CloseWindow<Dialog>(&Manager);
    EXPECT_EQ(Await(opening), dialog);
    EXPECT_THAT(TakeCalls(), ElementsAre("init dialog", "shown"));
    EXPECT_EQ(dialog->Data(), 2);
    EXPECT_TRUE(Manager.IsWindowShown("Dialog"));

    // A window has a group of its own, so a second Dialog can exist under the first. Disposing the
    // outer one leaves the inner one visible and makes room for a new Dialog in the manager's
    // group.
    const auto inner = Await(OpenWindow<Dialog>(dialog.get()));
    TakeCalls();
    dialog->Dispose();
    EXPECT_THAT(TakeCalls(), ElementsAre("hide"));
    EXPECT_TRUE(inner->Visible());
    EXPECT_NE(Await(OpenWindow<Dialog>(&Manager)), dialog);
}

TEST_F(Interface, AModalBackgroundHidesItsWindowAndNeverStaysUpAlone)
{
    // The window fails to load, and the background must not be left up without it.
    s_Script.Deeds["init dialog"] = Fail;
    EXPECT_THROW(Await(OpenWindowModal<Dialog>(&Manager)), InvalidDataException);
    EXPECT_FALSE(IsUp("UIModal"));

    const auto dialog = Await(OpenWindowModal<Dialog>(&Manager));
    EXPECT_EQ(dialog->transform()->GetChild(0).Name(), "UIModal");
    // The background takes a click in the corner of the screen and hides the window and itself.
    Input::InjectClick({5, 5});
    Step(2);
    EXPECT_FALSE(dialog->Shown() || dialog->Visible() || IsUp("UIModal"));

    Await(dialog->Show());
    // ShowModal on a window that is already shown plainly adds no background.
    Await(dialog->ShowModal());
    EXPECT_FALSE(IsUp("UIModal"));
}

TEST_F(Interface, AWindowComesBackFromAnimationsStashesAndLostContent)
{
    const auto dialog = Await(OpenWindow<Dialog>(&Manager));
    s_Script.AnimatesHiding = true;
    dialog->Hide();
    // The Show overtakes a hide whose animation is still running. The callback that ends the
    // animation must then not hide the window.
    Await(dialog->Show());
    s_Script.HideAnimation();
    EXPECT_TRUE(dialog->Visible());
    s_Script.AnimatesHiding = false;

    Manager.StashWindow();
    EXPECT_TRUE(dialog->Shown() && !dialog->Visible());
    Manager.UnstashWindow();
    EXPECT_TRUE(dialog->Visible());

    Manager.StashWindow();
    // The window is closed while stashed, so neither the stash nor the unstash may spoil a later
    // Show.
    Manager.CloseAllWindows();
    Manager.UnstashWindow();
    Await(dialog->Show());
    EXPECT_TRUE(dialog->Visible());

    // Destroys the content without telling the window. A Show right after it, and another after a
    // hide, must still bring up a live panel.
    dialog->ContentPanel()->Dispose();
    Await(dialog->Show());
    dialog->Hide();
    Await(dialog->Show());
    EXPECT_TRUE(dialog->Visible());

    // Clears the windows from inside a hide hook, while CloseAllWindows is still at work on them.
    s_Script.Deeds["hide"] = [&] { Manager.ClearWindow(); };
    Manager.CloseAllWindows();
    EXPECT_FALSE(IsLive(dialog));
}

TEST_F(Interface, TheSafeAreaValueIsComputedUntilOneIsSaved)
{
    Screen::SetSafeArea(Rect{{0, 0}, {1280, 640}});
    // A level too large for 32 bits counts as none. In the last case the first "API-" has no
    // digits, so the level 33 is read from the second.
    const std::pair<std::string, float> cases[] = {
        {"Linux", 1.41f}, {"Android OS 9 / API-28", 1.41f}, {"API-99999999999", 1.41f}, {"API-x API-33 (build)", 0.8f}};
    for (const auto& [system, value] : cases)
    {
        Platform::SetOperatingSystem(system);
        // Nothing is saved yet, so the restart must replace this 0 with a computed value.
        Manager.ModifyAdjusterValue(0);
        Reenter();
        EXPECT_FLOAT_EQ(Manager.ScreenAdjustValue(), value) << system;
    }

    Await(Manager.Home<A>());
    const auto inset = std::make_shared<Inset>();
    inset->Rect = Manager.GetView<A>()->rectTransform();
    Manager.AddAdjusterWindow(inset);
    // One unit of the value is 75 pixels at the top: 0.8 * 75 = 60, and 720 - 60 = 660.
    EXPECT_THAT(inset->Rect->Size(), IsNear(Vector2(1280, 660)));
    Manager.ModifyAdjusterValue(2);
    Manager.SaveUserCustomSetting();
    Manager.RemoveAdjusterWindow(*inset);
    Manager.ModifyAdjusterValue(3);
    // Still 2 * 75 = 150. The change to 3 came after the removal and no longer reaches this
    // rectangle; it was not saved either, so the restart goes back to 2.
    EXPECT_THAT(inset->Rect->OffsetMax(), IsNear(Vector2(0, -150)));
    Reenter();
    EXPECT_EQ(Manager.ScreenAdjustValue(), 2);
}

TEST_F(Interface, ClickingALinkOpensItsUrl)
{
    Lines opened;
    Platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Ui::CreateUIChild(*Manager.Root(), *CanvasTest::Parse(R"({"children": [
        {"name": "anchors", "components": [{"type": "RectTransform", "size": [100, 100]}, {"type": "LinkText",
            "fontSize": 20, "alignment": "UpperLeft", "text": "请看<a href=page1>这里的公告</a>吧<a href=a b>x</a>"}]},
        {"name": "tags", "components": [{"type": "RectTransform", "position": [300, 0]},
            {"type": "Label", "text": "<link=page2>规则</link>"}, {"type": "LinkOpenerURL"}]}], "name": "links",
        "components": [{"type": "RectTransform"}]})"));
    Step();
    LinkText& text = CanvasTest::Get<LinkText>("anchors");
    ASSERT_THAT(text.Links(), SizeIs(1));
    // There are four indices to a visible character. The link covers characters 2 to 6, so it runs
    // from 2 * 4 = 8 to 6 * 4 + 3 = 27.
    EXPECT_EQ(text.Links()[0].startIndex, 8);
    EXPECT_EQ(text.Links()[0].endIndex, 27);
    // Five characters of size 20 fill the width of 100, so the link breaks after its third
    // character and needs a box on each line.
    EXPECT_THAT(text.Links()[0].boxes, SizeIs(2));

    // Characters 2 and 6 are the ends of the link, 0 and 7 lie outside it, so page1 opens twice.
    for (const std::size_t character : {0, 2, 6, 7})
        Input::InjectClick(text.GetRect().LocalToScreen(text.Characters()[character].Cell().Center()));
    Input::InjectClick(CanvasTest::CenterOf("tags") + Vector2(5, 0));
    // This far from the centre the click is beyond the two characters of the label, so page2 opens
    // just once.
    Input::InjectClick(CanvasTest::CenterOf("tags") + Vector2(45, 0));
    Step(12);
    EXPECT_THAT(opened, ElementsAre("page1", "page1", "page2"));
}
