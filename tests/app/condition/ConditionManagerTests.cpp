/*
 * Checks how ConditionManager keeps conditions by number, answers reads and calls listeners when a
 * condition is marked dirty. Switch counts its own tests, which shows when a state is worked out
 * afresh and when a kept result serves. Listeners made by Note write what they hear into Heard,
 * where "a7+" means that listener a was told that 7 is active.
 */
#include "app/managers/condition/ConditionManager.h"
#include "tests/app/support/AppTest.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::Condition;

namespace
{

struct Switch final : ConditionBase
{
    bool Check() override
    {
        ++Tests;
        return On;
    }
    void OnDispose() override { Disposed = true; }

    bool On = false;
    int Tests = 0;
    bool Disposed = false;
};

struct Conditions : AppTest
{
    ConditionManager& Manager = Start<ConditionManager>();
    std::shared_ptr<Switch> Seven = std::make_shared<Switch>();
    Lines Heard;

    ConditionManager::Listener Note(std::string name)
    {
        return [this, name](std::int32_t id, bool active) {
            Heard.push_back(name + std::to_string(id) + (active ? "+" : "-"));
        };
    }
};

} // namespace

TEST_F(Conditions, AnswerForTheNumberZeroAndForUnknownNumbers)
{
    EXPECT_TRUE(Manager.Check(0));
    EXPECT_FALSE(Manager.Check(3));

    Manager.AddCondition(7, Seven);
    const auto other = std::make_shared<Switch>();
    other->On = true;
    // The number is taken, so this condition is turned away: 7 still answers for Seven, which is
    // off, and the newcomer keeps the id 0.
    Manager.AddCondition(7, other);
    EXPECT_FALSE(Manager.Check(7));
    EXPECT_EQ(other->Id(), 0);
}

TEST_F(Conditions, TellTheirListenersOnceEachInOrderWhenMarkedDirty)
{
    Manager.AddCondition(7, Seven);
    const auto first = Manager.AddListener(7, Note("a"));
    Manager.AddListener(7, Note("b"));
    Seven->On = true;
    Seven->SetDirty();
    // Two listeners share the result of a single test.
    EXPECT_EQ(Seven->Tests, 1);
    EXPECT_THAT(Heard, ElementsAre("a7+", "b7+"));

    Manager.RemoveListener(7, first);
    Seven->SetDirty();
    EXPECT_THAT(Heard, ElementsAre("a7+", "b7+", "b7+"));
}

TEST_F(Conditions, WithoutListenersAreTestedOnlyWhenRead)
{
    Manager.AddCondition(7, Seven);
    Seven->SetDirty();
    EXPECT_EQ(Seven->Tests, 0);
    EXPECT_FALSE(Seven->Active());
    EXPECT_FALSE(Manager.Check(7));
    // Two reads after SetDirty cost one test, since the first result is kept.
    EXPECT_EQ(Seven->Tests, 1);

    const auto loose = std::make_shared<Switch>();
    // Without a manager nobody tests the condition, so it stays dirty.
    loose->SetDirty();
    EXPECT_TRUE(loose->Dirty());
}

TEST_F(Conditions, AFailingListenerEndsTheCallAndTheStopDisposesThemAll)
{
    Manager.AddCondition(7, Seven);
    Manager.AddListener(7, [](std::int32_t, bool) { throw InvalidOperationException("listener failed"); });
    Manager.AddListener(7, Note("late"));
    EXPECT_THROW(Seven->SetDirty(), InvalidOperationException);
    EXPECT_THAT(Heard, IsEmpty());

    Stop<ConditionManager>();
    EXPECT_TRUE(Seven->Disposed);
    EXPECT_FALSE(Manager.Check(7));
}
