/*
 * Drives scenes frame by frame and checks the order of component callbacks, object lifetime,
 * transforms, and loading from stored JSON. Each Probe writes its callbacks to one shared trace
 * and may then run a hook, through which a test acts from inside a callback. Tests build objects
 * with Make() or load them through Load(), step the runtime, and compare what TakeTrace() returns.
 * Taking the trace also empties it, so an expectation covers only what happened since the last
 * take.
 */
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Wait.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using namespace Testing;

Lines s_Trace;

struct Probe : Component
{
    // The entry is written before the hook runs, so a hook that throws or destroys this component
    // still leaves its callback in the trace.
    void Note(const std::string& callback)
    {
        s_Trace.push_back(Name() + '.' + callback);
        if (Hook)
            Hook(callback);
    }

    // The note is the loop's last step, so the first one comes after a frame's wait and not during
    // the call.
    Task<> Tick()
    {
        for (;; Note("Tick"))
            co_await NextFrame();
    }

    void Read(const Field& field) override
    {
        field.Read("partner", Partner);
        field.Read("count", Count);
        field.Read("spawn", Spawn);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

    Action<const std::string&> Hook;
    Handle<Probe> Partner;
    // Holds 0 to 255, so a stored 256 has to be refused.
    std::uint8_t Count = 0;
    std::shared_ptr<Template> Spawn;
};

const ComponentRegistration<Probe> k_Probe;

struct SceneTest : EngineTest
{
    SceneTest() { s_Trace.clear(); }

    static Lines TakeTrace() { return std::exchange(s_Trace, {}); }

    // An active object gets Awake and Enable within this call, while Start waits for a frame; a
    // hook set on the result therefore misses the first two.
    static Handle<Probe> Make(std::string name, Handle<Probe> parent = nullptr)
    {
        return SceneObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr)->AddComponent<Probe>();
    }

    // Rewrites the same file for each call, so error messages begin with stored.json whatever the
    // content.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view json)
    {
        Folder().Write("stored.json", json);
        return std::make_shared<FolderSource>(Folder().Path())->Load<T>("stored.json");
    }
};

TEST_F(SceneTest, CallbacksComeInOrderAndDestructionWaitsForTheFramesEnd)
{
    const auto a = Make("a");
    const auto b = Make("b", a);
    b->Tick().Forget();
    a->Owner().Destroy();
    EXPECT_TRUE(b);

    // Two frames are run but the trace holds one round: Destroy() let the first frame finish, and
    // nothing ran in the second.
    Step(2);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("a.Awake", "a.Enable", "b.Awake", "b.Enable", "b.Tick", "a.Start", "b.Start", "a.Update",
                            "b.Update", "a.Late", "b.Late", "a.Disable", "b.Disable", "a.Destroy", "b.Destroy"));
    EXPECT_FALSE(b);
    EXPECT_THROW(std::ignore = b->Name(), NullReferenceException);
    // The new object may take the place of a destroyed one, and the old handles must stay empty
    // all the same.
    EXPECT_TRUE(Make("c") && !a && !b) << "a reused slot must not revive a handle";
}

TEST_F(SceneTest, AComponentWakesWhenItsHierarchyIsFirstActive)
{
    const auto parent = Make("a");
    parent->Owner().SetActive(false);
    // Drops the parent's own callbacks, so that the trace below belongs to the child.
    TakeTrace();
    const auto child = Make("b", parent);
    child->SetEnabled(false);
    Step();
    EXPECT_THAT(TakeTrace(), IsEmpty());
    EXPECT_FALSE(SceneObject::Find("a/b"));

    // Leaving the inactive parent makes the object active, which wakes the component although it
    // is disabled; Enable stays out for that reason.
    child->GetTransform().SetParent(nullptr);
    EXPECT_THAT(TakeTrace(), ElementsAre("b.Awake"));
    EXPECT_EQ(SceneObject::Find("/b"), child->Owner());
}

TEST_F(SceneTest, AnyCallbackMayDestroyTheHierarchyItRunsIn)
{
    for (const std::string trigger : {"Enable", "Start", "Update", "Disable", "Destroy"})
    {
        const auto root = Make("root");
        const auto child = Make("child", root);
        // The handles are captured by value. The check of root matters because destroying it sends
        // further callbacks through this same hook.
        child->Hook = [=](const std::string& callback) {
            if (callback == trigger && root)
                root->Owner().DestroyNow();
        };
        // The step reaches Start and Update, the switch off and on reaches Disable and Enable, and
        // the last call reaches Destroy. The child may be gone after any of them, hence the
        // checks.
        Step();
        if (child)
            child->SetEnabled(false);
        if (child)
            child->SetEnabled(true);
        if (child)
            child->Owner().DestroyNow();

        EXPECT_FALSE(root) << trigger;
        // The destruction may start again from inside itself, yet each component must hear of it
        // once.
        EXPECT_THAT(TakeTrace(), AllOf(Contains("root.Destroy").Times(1), Contains("child.Destroy").Times(1)))
            << trigger;
    }
}

TEST_F(SceneTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn)
{
    Make("a")->Hook = [](const std::string& callback) {
        if (callback == "Update")
            throw IOException("broken");
    };
    Make("b");
    Step();
    // The component that threw still gets its LateUpdate in the same frame, and the other one its
    // Update.
    EXPECT_THAT(TakeTrace(), IsSupersetOf({"b.Update", "a.Late"}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndRefusesACycle)
{
    Transform& parent = Make("a")->GetTransform();
    Transform& child = Make("b")->GetTransform();
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(FromEuler({0, 90, 0}));
    parent.SetLocalScale(Vector3(2));
    child.SetPosition({5, 0, 0});
    child.SetParent(parent);
    // The child lies 4 to the parent's right. The parent's quarter turn makes that its own
    // forward, and its scale of 2 halves it to 2.
    EXPECT_THAT(child.LocalPosition(), IsNear(Vector3(0, 0, 2)));
    EXPECT_THAT(child.Forward(), IsNear(k_Forward));
    EXPECT_THAT(child.WorldScale(), IsNear(Vector3(1)));

    // Cleared first, so that only the parent's move can set it again.
    child.SetHasChanged(false);
    parent.SetLocalPosition({1, 3, 0});
    EXPECT_TRUE(child.HasChanged());
    EXPECT_THAT(child.Position(), IsNear(Vector3(5, 3, 0)));
    // The child is already below the parent, so this would close a loop.
    EXPECT_THROW(parent.SetParent(child), InvalidOperationException);
}

TEST_F(SceneTest, ASingleLoadReplacesAllButWhatIsKept)
{
    const auto asset = Load<SceneAsset>(
        R"({"name": "field", "objects": [{"name": "n", "tag": "Hero", "components": [{"type": "Probe"}]}]})");
    Make("kept")->Owner().KeepAcrossScenes();
    Make("old");
    TakeTrace();

    const Handle<Scene> first = Scene::Load(*asset);
    // The old scene is torn down before the new objects wake, and the kept object has no entry at
    // all.
    EXPECT_THAT(TakeTrace(), ElementsAre("old.Disable", "old.Destroy", "n.Awake", "n.Enable"));
    const Handle<Scene> second = Scene::Load(*asset, LoadSceneMode::Additive);
    EXPECT_EQ(Scene::Active(), first);

    first->DestroyNow();
    // Both loads made an object with this tag; once the first scene is gone, the search must find
    // the one in the second.
    EXPECT_EQ(SceneObject::FindWithTag("Hero")->GetScene(), second);
    TakeTrace();
    Shutdown();
    // Two components are left, the kept one and that of the second scene, with Quit, Disable and
    // Destroy for each.
    EXPECT_THAT(TakeTrace(), AllOf(SizeIs(6), Contains("kept.Quit"), Contains("kept.Destroy")));
    // The test still holds the asset, so it alone outlives the runtime.
    EXPECT_THAT(Object::All(), ElementsAre(asset.get()));
}

TEST_F(SceneTest, EachCopyOfATemplateRefersToItsOwnObjects)
{
    const auto stored = Load<Template>(R"({"name": "t", "id": "top", "position": [1, 0, 0],
        "components": [{"type": "Probe", "partner": "arm", "spawn": {"name": "inlined"}}],
        "children": [{"name": "arm", "id": "arm", "active": false, "components": [{"type": "Probe", "partner": "top"}]}]})");
    const auto first = stored->Instantiate()->GetComponent<Probe>();
    // The copy is placed below the first one, so its stored x of 1 adds to the parent's 1 and
    // gives 2.
    const auto second = stored->Instantiate(first->GetTransform())->GetComponent<Probe>();

    // From top to arm and back must end at the same copy; a link into the first copy or the
    // template would show here.
    EXPECT_EQ(second->Partner->Partner, second);
    EXPECT_EQ(second->Partner->GetTransform().Parent(), second->GetTransform());
    EXPECT_THAT(second->GetTransform().Position(), IsNear(Vector3(2, 0, 0)));
    // The nested template is shared between copies and not duplicated.
    EXPECT_EQ(first->Spawn, second->Spawn);
    EXPECT_EQ(first->Spawn->Instantiate()->Name(), "inlined(Clone)");
    EXPECT_THAT(TakeTrace(), Not(Contains("arm.Awake")));
}

TEST_F(SceneTest, MalformedContentNamesTheFileAndFieldAndChangesNothing)
{
    // Each text becomes the second entry of the objects list, hence objects[1] in the messages.
    // The run of 100,000 brackets has to be refused by depth, before recursion can exhaust the
    // stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": 3})", "stored.json: objects[1].name: expected a text"},
        {R"({"positon": [0, 0, 0]})", "stored.json: objects[1].positon: no such field"},
        {R"({"children": [{"scale": [1, 1]}]})", "stored.json: objects[1].children[0].scale: expected 3 numbers"},
        {R"({"layer": 40})", "stored.json: objects[1].layer"},
        {R"({"components": [{}]})", "stored.json: objects[1].components[0].type: the field is missing"},
        {R"({"components": [{"type": "Nothing"}]})", "stored.json: objects[1].components[0].type"},
        {R"({"components": [{"type": "Probe", "count": 256}]})", "stored.json: objects[1].components[0].count"},
        {R"({"components": [{"type": "Probe", "partner": "x"}]})", "stored.json: objects[1].components[0].partner"},
        {R"({"components": [{"type": "Probe", "spawn": "../x"}]})", "stored.json: objects[1].components[0].spawn"},
        {"{", "stored.json: "},
        {std::string(100'000, '['), "stored.json: nested too deeply"},
    };
    Make("survivor");
    const std::size_t objects = Object::All().size();
    TakeTrace();
    for (const auto& [object, error] : cases)
    {
        // The first object is valid, so its missing Awake shows that nothing is created before the
        // whole content is accepted.
        const std::string json = R"({"objects": [{"components": [{"type": "Probe"}]}, )" + object + "]}";
        EXPECT_THAT([&] { Scene::Load(*Load<SceneAsset>(json)); }, ThrowsWith<InvalidDataException>(error));
    }
    EXPECT_THAT(TakeTrace(), IsEmpty());
    EXPECT_EQ(Object::All().size(), objects);
}

TEST_F(SceneTest, TheLoopRunsUntilAComponentQuits)
{
    // The test makes a runtime of its own, so the fixture's ends first.
    Shutdown();
    Runtime runtime;
    Make("b")->Hook = [frames = 0](const std::string& callback) mutable {
        if (callback == "Update" && ++frames == 3)
            Application::Quit(7);
    };
    EXPECT_EQ(runtime.Run(), 7);
    // Quitting in the third Update still lets that frame reach its LateUpdate.
    EXPECT_THAT(TakeTrace(), Contains("b.Late").Times(3));
}

} // namespace
