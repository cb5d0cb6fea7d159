/*
 * Drives interface elements through their whole life and checks what they report. Templates are
 * built as JSON, and the elements made from them append each hook to one global list, which the
 * tests empty and compare with the expected order. A global callback lets a test step in at the
 * moment a hook is recorded. Later tests send pointer and touch input through the root, and the
 * last one reads pixels back from a rendered screen. As list and callback outlive a test, the
 * fixture resets both.
 */
#include "engine/assets/Resources.h"
#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/tasks/Wait.h"
#include "tests/ui/UITest.h"
#include "ui/UIBasePool.h"

#include <set>

using namespace Engine;
using namespace Testing;
using namespace TqGame::UI;

namespace
{

// One "hook name" entry for each call, such as "enable A1", in the order in which they ran.
Lines s_Calls;
// Runs inside the hook that was just recorded, so what it does to the tree happens in the middle
// of the element's own transition.
Action<const std::string&> s_OnCall;

struct Probe : UIBase
{
    void Say(const char* hook) const
    {
        // The brackets matter: `hook + " "` would try to add two pointers.
        const std::string call = hook + (" " + name());
        // Recorded before the callback runs, so that the calls which the callback causes come
        // after this one in the list.
        s_Calls.push_back(call);
        if (s_OnCall)
            s_OnCall(call);
    }

    void InitializeComponents(const UIComponents& components) override
    {
        for (const auto& part : components)
            Parts.insert(part.first);
        Say("init");
    }

    void OnCreate() override { Say("create"); }
    void OnEnable() override { Say("enable"); }
    void OnDisable() override { Say("disable"); }
    void OnDispose() override { Say("dispose"); }
    void OnLocalize() override { Say("localize"); }

    // A set, so that tests can compare the names in sorted order, whatever the order of binding.
    std::set<std::string> Parts;
};

// A card that can be dragged and dropped on. The dragged card stores a text, and the card under
// the pointer reports it with its own name, which gives "sword dropped on target".
struct Card : Probe, IDraggable, IDroppable
{
    bool GetActive() const override { return true; }
    void OnDrag(DragManager& drag, const PointerEvent&) override { drag.Update(); }
    void OnDrop(DragManager& drag, const PointerEvent&) override { Say(std::any_cast<const char*>(drag.UserData())); }
    void OnEndDrag(DragManager& drag, const PointerEvent&) override { Say("end"), drag.Clear(); }

    void OnBeginDrag(DragManager& drag, const PointerEvent&) override
    {
        // Stored as a `const char*`, the exact type that OnDrop casts to; std::any_cast throws for
        // another type, even a std::string.
        drag.SetUserData("sword dropped on");
        drag.SetTarget(UIUtility::CreateUIBase<UIBase>(UIGlobal::UIRoot().get(), CanvasTest::Parse(R"({"name": "ghost",
            "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UIDisplay"}]})")));
    }
};

// Builds the JSON of one element. `children` is pasted in as a list already joined by commas, and
// `flags` follows the code, so it has to start with a comma of its own.
std::string Node(const std::string& name, const std::string& children = "", const std::string& flags = "")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "UIDisplay", "code": 1)" + flags +
           R"(}], "children": [)" + children + "]}";
}

// B sits in a node that has no name and no UIDisplay, so it shows that elements are found through
// plain nodes: B counts as a child of R.
const std::string k_Tree = Node("R", Node("A", Node("A1")) + "," + R"({"children": [)" + Node("B") + "]}");

Lines TakeCalls()
{
    return std::exchange(s_Calls, {});
}

struct Elements : UITest
{
    Elements()
    {
        s_Calls.clear();
        // Code 1 is registered twice. The hook tests make their elements with it and expect
        // Probe's entries, so they rely on the second call leaving the first in force.
        UIGlobal::Register(1, UIClass::Of<Probe>());
        UIGlobal::Register(1, UIClass::Of<UIBase>());
        UIGlobal::Register(2, UIClass::Of<Card>());
    }

    // The callback refers to locals of a test body that has ended by now, while the base
    // destructors may still end elements and so run their hooks.
    ~Elements() override { s_OnCall = nullptr; }
};

struct DrawnElements : UITest
{
    DrawnElements() : UITest(Display::Offscreen) {}
};

} // namespace

TEST_F(Elements, GetTheirHooksInOrderFromBindingToDisposal)
{
    // Init runs from the leaves up, so children are ready when their parent binds them; create and
    // enable run from the parent down.
    const auto top = Make(k_Tree);
    EXPECT_THAT(TakeCalls(), ElementsAre("init A1", "init A", "init B", "init R", "create R", "create A", "create A1",
                                         "create B", "enable R", "enable A", "enable A1", "enable B"));
    // Localizing goes level by level, so B comes before A1, unlike in the hooks above.
    Root->Localize();
    EXPECT_THAT(TakeCalls(), ElementsAre("localize R", "localize A", "localize B", "localize A1"));

    // A is switched off by itself first, so switching R off and on passes over A and A1. The
    // repeated SetActive(true) adds no entry.
    top->GetChild("A")->SetActive(false);
    top->SetActive(false);
    top->SetActive(true);
    top->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("disable A", "disable A1", "disable R", "disable B", "enable R", "enable B"));

    const auto leaf = top->GetChild("A1");
    // What is still enabled is disabled before the first dispose hook runs. A and A1 were off
    // already and only get the latter, and the second Dispose adds nothing.
    top->Dispose();
    top->Dispose();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("disable R", "disable B", "dispose R", "dispose A", "dispose A1", "dispose B"));
    EXPECT_TRUE(leaf->Equals(nullptr) && *leaf == *top && !IsLive(leaf));
    EXPECT_EQ(Root->childCount(), 0);
}

TEST_F(Elements, SurviveBeingDisposedOrSwitchedFromAnyHook)
{
    const Action<UIBase&> deeds[] = {[](UIBase& element) { element.Dispose(); },
                                     [](UIBase& element) { element.SetActive(false); }};
    // Six moments with two deeds each make twelve runs. The deed always hits the top element, even
    // when the hook belongs to a descendant.
    for (const char* moment : {"init A1", "create A", "enable R", "enable A1", "disable A", "dispose A"})
    {
        for (const Action<UIBase&>& deed : deeds)
        {
            s_OnCall = [&](const std::string& call) {
                // Looked up through the scene, since Make has not returned yet during init, create
                // and enable. GetUI may find no element there, and then nothing is done.
                const Handle<Transform> node = Root->transform()->Find("R");
                if (const auto top = call == moment ? GetUI(node->Owner()) : nullptr)
                    deed(*top);
            };
            // Make gives null when the deed ended the tree during its making.
            if (const auto top = Make(k_Tree))
                top->Dispose();
            Step();

            const Lines calls = TakeCalls();
            for (const std::string name : {"R", "A", "A1", "B"})
            {
                const auto count = [&](const char* hook) { return std::ranges::count(calls, hook + name); };
                // Whatever the interruption, each enable is paired with a disable, and each create
                // with a dispose. An element may be disposed without having been created, hence
                // the inequality.
                EXPECT_EQ(count("enable "), count("disable ")) << moment << ", " << name;
                EXPECT_LE(count("create "), count("dispose ")) << moment << ", " << name;
                EXPECT_LE(count("dispose "), 1);
                // Nothing may be called on an element after its dispose.
                const auto last = std::ranges::find(calls, "dispose " + name);
                EXPECT_TRUE(last == calls.end() ||
                            std::none_of(last + 1, calls.end(), [&](auto& call) { return call.ends_with(" " + name); }))
                    << moment << ", " << name;
            }
            EXPECT_EQ(Root->transform()->ChildCount(), 0);
        }
    }
}

TEST_F(Elements, FindTheirPartsByName)
{
    // "ignore" hides x together with its child y, so the name y is no duplicate. "continue" keeps
    // the other y as a part and also lists what is below it, so z is a part of A while its parent
    // is still y.
    const auto top = Make<Probe>(Node("A", Node("x", Node("y"), R"(, "ignore": true)") + "," +
                                               Node("y", Node("z"), R"(, "continue": true, "userData": "near")")));
    EXPECT_THAT(top->Parts, ElementsAre("y", "z"));
    EXPECT_EQ(top->GetChild("y")->GetUserData(), "near");
    EXPECT_EQ(top->GetChild("z")->parent(), top->GetChild(1));
    EXPECT_FALSE(top->GetChild(-1) || top->GetChild(2) || top->GetChild("w"));
    EXPECT_THAT([&] { std::ignore = top->Find(nullptr); }, ThrowsWith<ArgumentNullException>("predicate"));

    top->GetChild("z")->SetParent(top->transform(), false);
    EXPECT_EQ(top->GetChild(2)->name(), "z");
    EXPECT_EQ(top->GetChild(1)->childCount(), 0);
}

TEST_F(Elements, ReportABrokenTemplateAndCarryOn)
{
    // Two parts of one name stop the init hook of P, but P is still created.
    const auto twins = Make(Node("P", Node("a") + "," + Node("a") + "," + Node("b")));
    EXPECT_THAT(TakeErrors(), ElementsAre("P", HasSubstr("'a'")));
    EXPECT_THAT(TakeCalls(), AllOf(Not(Contains("init P")), Contains("create P")));
    EXPECT_EQ(twins->GetChild(2), nullptr);

    // No class has code 9: that is one error, and the element is still bound as a part.
    const auto unknown = Make<Probe>(Node("Q", R"({"name": "u", "components": [{"type": "UIDisplay", "code": 9}]})"));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_THAT(unknown->Parts, ElementsAre("u"));

    EXPECT_THROW(Make(R"({"name": "bare"})"), InvalidDataException);
    UIGlobal::Dispose();
    EXPECT_FALSE(UIGlobal::GetUIBaseType(1));
    EXPECT_THAT([] { UIGlobal::Initialize(std::make_shared<UIConfig>()); }, ThrowsWith<Exception>("root template"));
}

TEST_F(Elements, StopTheirRoutinesWhenDeactivatedAndEndWithTheApplication)
{
    const auto top = Make(Node("R"));
    const Task<> routine = top->StartRoutine(WaitSeconds(1));
    top->SetActive(false);
    EXPECT_EQ(routine.Status(), TaskStatus::Canceled);

    // Enabled again so that the shutdown has something to disable, and the entries so far are
    // dropped.
    top->SetActive(true);
    TakeCalls();
    Shutdown();
    EXPECT_THAT(TakeCalls(), ElementsAre("disable R", "dispose R"));
}

TEST_F(Elements, AreDraggedByAPlainChildAndDroppedThroughTheDragImage)
{
    // The card has no graphic itself; its plain child takes the pointer. Positions count from the
    // middle of the screen, so x -100 is pressed at 100 and x 100 at 300.
    const auto card = [&](const std::string& name, int x) {
        return Make(R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "position": [)" +
                    std::to_string(x) + R"(, 0]}, {"type": "UIDisplay", "code": 2}],
                    "children": [{"components": [{"type": "NonDrawingGraphic"}]}]})");
    };
    const auto source = card("source", -100);
    card("target", 100);
    int rootEvents = 0;
    Root->OnBeginDrag.Add([&](const PointerEvent&) { ++rootEvents; });
    TakeCalls();

    Press({100, 200});
    MoveTo({120, 200});
    // The ghost's image is now under the pointer, and the drop still has to reach the target
    // behind it.
    MoveTo({300, 210});
    EXPECT_THAT(CenterOf("ghost"), IsNear(Vector2(300, 210)));
    Release();
    EXPECT_THAT(TakeCalls(), ElementsAre("sword dropped on target", "end source"));
    EXPECT_FALSE(SceneObject::Find("ghost"));

    Drag({100, 200}, {100, 20}, MouseButton::Right);
    EXPECT_EQ(rootEvents, 1);

    // The card is disposed in mid-drag, so the release must bring neither a drop nor an end.
    Press({100, 200});
    MoveTo({120, 200});
    source->Dispose();
    Release();
    EXPECT_THAT(TakeCalls(), ElementsAre("disable source", "dispose source"));
}

TEST_F(Elements, TheRootShowsOnePooledEffectForEachFirstTouch)
{
    // The fixture has already initialized the interface, so it is ended and started anew with the
    // camera and effect set.
    UIGlobal::Dispose();
    Step();
    Config->UICamera = SceneObject::Create("camera")->AddComponent<Camera>();
    Config->ClickEffectAsset =
        Parse(R"({"name": "ring", "components": [{"type": "RectTransform"}, {"type": "UIDisplay"}]})");
    Root = UIGlobal::Initialize(Config);
    Input::SetTouchSupported(true);
    // With game time stopped, the ring can only vanish below if its life runs on unscaled time.
    Time::SetScale(0);
    const auto rings = [&] { return Root->FindAll([](UIBase& child) { return child.name() == "ring"; }); };

    // Two fingers go down and then up, a frame apart. Only the first one, at (30, 40), gets a
    // ring.
    for (const TouchChanged touch :
         {TouchChanged{1, {30, 40}}, {2, {90, 90}}, {1, {30, 40}, false}, {2, {90, 90}, false}})
        Input::Inject(touch), Step();
    ASSERT_THAT(rings(), SizeIs(1));
    const auto ring = rings()[0];
    EXPECT_THAT(ring->rectTransform()->ScreenCenter(), IsNear(Vector2(30, 40), 0.01f));
    // 61 frames of 1/60 s are just over a second.
    Step(61);
    EXPECT_THAT(rings(), IsEmpty());

    Input::Inject(TouchChanged{3, {5, 5}});
    Step();
    // The same object comes back; `ring` keeps it alive, so an equal pointer can't be a new
    // element at a reused address.
    EXPECT_THAT(rings(), ElementsAre(ring));
}

TEST_F(Elements, HelpersClampAndStamp)
{
    // The delta is the move back inside: (160, -170) plus (-10, 20) gives (150, -150).
    const auto box =
        Make(R"({"components": [{"type": "RectTransform", "position": [160, -170]}, {"type": "UIDisplay"}]})");
    Vector2 delta;
    EXPECT_TRUE(ClampAnchoredPosition(*box->rectTransform(), *Root->rectTransform(), delta));
    EXPECT_THAT(delta, IsNear(Vector2(-10, 20)));
    box->rectTransform()->SetAnchoredPosition({0, 0});
    EXPECT_FALSE(ClampAnchoredPosition(*box->rectTransform(), *Root->rectTransform(), delta));

    using namespace std::chrono;
    Time::SetUtcNow(sys_days(2026y / 12 / 18) + 9h + 50min + 3s);
    EXPECT_EQ(LocalUtility::CreateTimeStamp(7), "Mci9u37");
}

TEST_F(DrawnElements, ACaptureShowsTheBlurredScreenAndLeavesNoTargetBehind)
{
    const auto page = Make(R"({"components": [{"type": "UIDisplay"}], "children": [
        {"name": "half", "components": [{"type": "RectTransform", "margins": [0, 200, 0, 0]}, {"type": "Image"}]},
        {"name": "capture", "components": [{"type": "RawImage"}]}]})");
    bool done = false;
    CaptureTexture(Get<RawImage>("capture"), Resources::Load<Material>("engine/materials/Blur.material.json"),
                   [&] { done = true; });
    Step();
    EXPECT_TRUE(done);
    // With the image hidden, what the screenshot shows comes from the capture.
    SceneObject::Find("half")->SetActive(false);
    Step();

    const Bitmap screen = Graphics::Screenshot();
    EXPECT_EQ(screen.At({100, 300}).r, 255);
    // Eight pixels beyond the edge at 200, a sharp copy would be 0; the blur leaves a value from
    // 24 to 72.
    EXPECT_NEAR(screen.At({100, 192}).r, 48, 24);
    EXPECT_EQ(screen.At({100, 100}).r, 0);

    UIGlobal::Dispose();
    Step();
    EXPECT_THAT(FindObjects<RenderTarget>(), SizeIs(1)); // the screen
    EXPECT_THAT(FindObjects<SceneObject>(), IsEmpty());
}
