/*
 * Checks how scenes are loaded, activated, left and disposed, using real scene files that each
 * hold one named object. The fixture writes game and town as packaged scenes, serves a and b as
 * assets, and goes to the game scene before it empties the list of hooks. Noted adds a line to
 * that list for each hook, so a test can compare the order across scenes.
 */
#include "app/managers/scene/SceneManager.h"
#include "engine/packages/Package.h"
#include "tests/app/support/AppTest.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::Scene;

Lines s_Hooks;

template <typename Base>
struct Noted final : Base
{
    void OnActive() override
    {
        Base::OnActive();
        // Written after the base class has finished, so a "+" entry means that its activation did
        // not throw.
        s_Hooks.push_back("+" + this->SceneName());
    }

    void OnDeactive() override { s_Hooks.push_back("-" + this->SceneName()); }
    void OnDispose() override { s_Hooks.push_back("x" + this->SceneName()); }
};

using Packed = Noted<PackageScene>;
using Builtin = Noted<BuiltinScene>;

struct Scenes : AppTest
{
    Scenes()
    {
        const auto holding = [](const std::string& name) { return R"({"objects": [{"name": ")" + name + "\"}]}"; };
        Packaged().Write("scenes/game.scene.json", holding("World"));
        Packaged().Write("scenes/town.scene.json", holding("Town"));
        StartAssets({{"a.scene.json", holding("A")}, {"b.scene.json", holding("B")}});
        Await(Manager.HomeGameScene());
        s_Hooks.clear();
    }

    SceneManager& Manager = Start<SceneManager>();
};

TEST_F(Scenes, AreLoadedOnceAndActivatedBeforeTheOldOneIsDeactivated)
{
    const auto a = Await(Manager.AppendScene<Packed>("a"));
    EXPECT_EQ(Engine::Scene::Active()->Name(), "game");
    EXPECT_EQ(Await(Manager.SwitchScene<Packed>("a")), a);
    // The scene a is already loaded as a Packed one, so asking for it under another class gives
    // null and leaves it active.
    EXPECT_EQ(Await(Manager.SwitchScene<Builtin>("a")), nullptr);
    EXPECT_EQ(Engine::Scene::Active()->Name(), "a");

    Await(Manager.AppendScene<Packed>("b"));
    EXPECT_EQ(Await(Manager.HomeScene<Builtin>("town"))->Progress(), 1);
    EXPECT_FALSE(SceneObject::Find("A") || SceneObject::Find("B"));
    EXPECT_EQ(Packages::Default()->LoadedBundleCount(), 0u);

    Await(Manager.UnloadScene("town"));
    EXPECT_EQ(Manager.Current()->SceneName(), "game");
    // The entry "+town" comes before "-a" because the new scene is activated first. b was appended
    // but never activated, so it has "xb" without "-b". The game scene is not a Noted one and
    // leaves no entry.
    EXPECT_THAT(s_Hooks, ElementsAre("+a", "+town", "-a", "xa", "xb", "-town", "xtown"));
}

TEST_F(Scenes, GoingHomeKeepsTheNewGlobalSceneAndDisposesTheRest)
{
    // The handle follows this one object, so it turns false when the object is destroyed, even
    // though the reloaded scene has another object named World.
    const Handle<SceneObject> old = SceneObject::Find("World");
    Await(Manager.SwitchScene<Packed>("a"));
    Await(Manager.HomeGameScene());
    Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(SceneObject::Find("World"));
    EXPECT_THAT(s_Hooks, ElementsAre("+a", "-a", "xa"));
}

TEST_F(Scenes, RefuseTheGlobalSceneByNameAndFailForAMissingOne)
{
    EXPECT_EQ(Await(Manager.SwitchScene<Builtin>("game")), nullptr);
    Await(Manager.UnloadScene("game"));
    Await(Manager.UnloadScene("absent"));
    // A missing scene throws to the caller for both kinds, and the current scene stays as it was.
    EXPECT_THROW(Await(Manager.SwitchScene<Builtin>("absent")), IOException);
    EXPECT_THROW(Await(Manager.SwitchScene<Packed>("absent")), IOException);
    EXPECT_THAT(TakeErrors(), ElementsAre("不能手动加载场景[game],因为它是默认全局场景",
                                          "不能手动卸载场景[game],因为它是默认全局场景", HasSubstr("absent")));
    EXPECT_EQ(Manager.Current()->SceneName(), "game");
}

} // namespace
