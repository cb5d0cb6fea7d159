/*
 * Exercises the helpers of TqGame::Extensions on live scene objects, on destroyed ones and on
 * plain values. The first three tests run on the EngineTest fixture, because they create objects
 * or read the error log through TakeErrors; the last two need neither and use bare TEST. Helpers
 * take either an object or one of its components, and both lead to the same transform.
 */
#include "engine/animation/Animation.h"
#include "engine/canvas/Label.h"
#include "engine/scene/Collider.h"
#include "foundation/utils/Extensions.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::Extensions;

namespace
{

using ExtensionsTest = EngineTest;

TEST_F(ExtensionsTest, ParentingKeepsTheWorldPoseUnlessItIsReset)
{
    const auto target = SceneObject::Create("target");
    const auto child = SceneObject::Create("child");
    const auto collider = child->AddComponent<Collider>();
    SetPosition(target, {1, 2, 3});
    SetRotation(target, FromEuler({0, 90, 0}));
    SetLocalScale(collider, Vector3(2));

    SetParent(collider, target);
    EXPECT_THAT(child->GetTransform().Position(), IsNear(Vector3(0)));

    SetParent(child, target, true);
    // An empty parent is ignored when the child is passed as a scene object, whereas the same call
    // on its component, below, does detach it.
    SetParent(child, Handle<SceneObject>());
    EXPECT_TRUE(GetParent(child));

    SetParent(collider, Handle<SceneObject>());
    EXPECT_FALSE(GetParent(collider));
    EXPECT_THAT(child->GetTransform().Position(), IsNear(Vector3(1, 2, 3)));
    EXPECT_THAT(child->GetTransform().LocalScale(), IsNear(Vector3(2)));
    EXPECT_THAT(GetEulerAngle(collider), IsNear(Vector3(0, 90, 0), 0.01f));
}

TEST_F(ExtensionsTest, DestroyedObjectsAreIgnored)
{
    const auto object = SceneObject::Create("object");
    const auto label = object->AddComponent<Label>();
    const auto animator = object->AddComponent<Animator>();
    animator->CurrentState = std::make_shared<AnimationClip>(2.5f);
    SetText(label, "alive");
    EXPECT_EQ(label->Text(), "alive");
    EXPECT_EQ(GetCurrentClipLength(animator), 2.5f);

    object->DestroyNow();
    SetText(label, "dead");
    SetEnable(label, false);
    SetPosition(object, k_Up);
    SetParent(label, object);
    EXPECT_EQ(GetCurrentClipLength(animator), 0);
    EXPECT_EQ(GetEulerAngle(label), Vector3(0));
}

TEST_F(ExtensionsTest, NarrowingSaturatesAndSaysSo)
{
    EXPECT_EQ(ToInt(INT32_MIN), INT32_MIN);
    EXPECT_EQ(ToInt(-3'000'000'000), INT32_MIN);
    EXPECT_EQ(Add(1, INT32_MAX), INT32_MAX);
    // This sum does not even fit 64 bits. It must still saturate upwards and not wrap round to a
    // negative number.
    EXPECT_EQ(Add(1, INT64_MAX), INT32_MAX);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("传入值过小： -3000000000", "传入值过大： 2147483648", StartsWith("传入值过大")));
}

TEST(Extensions, TellBlankTextsAndInvalidVectors)
{
    for (const char* blank : {"", "   ", "\t\u3000", "NULL"})
        EXPECT_TRUE(IsNullOrEmpty2(blank)) << blank;
    EXPECT_TRUE(IsNullOrEmpty2(std::nullopt));
    EXPECT_FALSE(IsNullOrEmpty2("null"));
    EXPECT_FALSE(IsVaild({0, INFINITY, 0}));
    // Looking from the first point to the second gives the direction (-1, 1, 0): 45 degrees up is
    // a pitch of 315, and facing -x is a yaw of 270.
    EXPECT_THAT(LookAtEulerAngle({1, 0, 0}, {0, 1, 0}), IsNear(Vector3(315, 270, 0), 0.01f));
}

TEST(Extensions, CurveKeysStayInTimeOrderAsTheyAreAddedAndMoved)
{
    AnimationCurve curve;
    AddOrMoveKey(curve, 0, 0, 10);
    AddOrMoveKey(curve, 5, 1, 20);
    // Index 5 was past the end and so added a key. Index 0 exists, so its key moves from time 0 to
    // time 3, behind the key (1, 20). Time 2 now lies halfway between 20 and 40.
    AddOrMoveKey(curve, 0, 3, 40);
    EXPECT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Evaluate(0), 20);
    EXPECT_EQ(curve.Evaluate(2), 30);
    EXPECT_EQ(curve.Evaluate(9), 40);
    EXPECT_THROW(AddOrMoveKey(curve, -1, 0, 0), ArgumentOutOfRangeException);
}

} // namespace
