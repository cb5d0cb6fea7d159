/*
 * Covers three small helpers: a generator that reuses returned numbers, a component that is
 * created when first asked for, and readable names for types. The component tests need a running
 * scene, while the other two work on plain values.
 */
#include "engine/scene/Scene.h"
#include "foundation/common/ComponentSingleton.h"
#include "foundation/common/TypeExtensions.h"
#include "foundation/common/UidGenerator.h"
#include "tests/support/EngineTest.h"

#include <map>

namespace
{

using namespace Engine;
using namespace TqGame::Common;
using namespace Testing;
using ComponentSingletonTest = EngineTest;

struct Clock : Singleton::ComponentSingleton<Clock>
{
    using BaseClass = Component;

    // Asks for the instance while it is still being made; this must give the same object and not
    // start a second creation.
    void Awake() override { SeenAtAwake = Instance(); }
    Handle<Clock> SeenAtAwake;
};

TEST(UidGenerator, HandsReturnedIdsOutAgainOldestFirst)
{
    UidGenerator ids;
    EXPECT_THAT((std::vector{ids.Create(), ids.Create(), ids.Create()}), ElementsAre(0, 1, 2));
    // The second 1 is a duplicate and 5 was never handed out, so both are ignored: 1 and 0 come
    // back in order of return, then 3 is new.
    for (const int id : {1, 0, 1, 5})
        ids.Recycle(id);
    EXPECT_THAT((std::vector{ids.Create(), ids.Create(), ids.Create()}), ElementsAre(1, 0, 3));
}

TEST_F(ComponentSingletonTest, IsMadeOnFirstUseAndAgainAfterItsDestruction)
{
    const Handle<Clock> first = Clock::Instance();
    EXPECT_EQ(first->SeenAtAwake, first);
    EXPECT_EQ(SceneObject::Find("Clock")->GetScene(), Scene::Persistent());

    Clock::DestroyInstance();
    // Nothing is left to destroy here, so this call logs the one expected error.
    Clock::DestroyInstance();
    EXPECT_THAT(TakeErrors(), ElementsAre("Singleton[Clock] has been disposed, or not yet be created"));
    EXPECT_NE(Clock::Instance(), first);
}

TEST(TypeExtensions, DescribesTypesByFriendlyNames)
{
    using namespace TypeExtensions;
    EXPECT_EQ(GetFriendlyName(Describe<std::map<std::string, std::vector<float>>>()),
              "std.map<string, std.vector<float>>");
    // The answer follows the BaseClass alias in Clock, not the singleton template it derives from.
    EXPECT_EQ(GetFriendlyName(BaseType(Describe<Clock>())), "Engine.Component");
    EXPECT_EQ(GetFriendlyName(Describe<std::vector>()), "std.vector<>");
    EXPECT_TRUE(IsValueType(Describe<LogType>()) && IsEnum(Describe<LogType>()) && IsClass(Describe<Clock>()));
    EXPECT_THROW(std::ignore = GetFriendlyName(nullptr), NullReferenceException);
}

} // namespace
