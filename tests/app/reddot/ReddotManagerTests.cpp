/*
 * Checks how values climb a tree of nodes: on a step the flags and counts of the leaves are
 * combined in their parent and carried to the root, and listeners hear of changes only. The
 * fixture puts a under the root and b and c under a. Dispose hooks and listeners write to one
 * shared list, so tests can compare the order of events across nodes.
 */
#include "app/managers/reddot/ReddotManager.h"
#include "tests/app/support/AppTest.h"

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT::Reddot;

namespace
{

// Outlives a test, so the fixture's constructor empties it.
Lines s_Events;

/// A rule that keeps what it receives, or gives its own values when it is a leaf.
template <char Name>
struct Dot final : ReddotBase
{
    void Check(bool& value, std::int32_t& count) override
    {
        ++Checks;
        // Without Own the arguments stay as they came in, which for a is the sum of its children:
        // {true, 2} and {false, 3} give true and 5.
        if (Own)
        {
            value = Own->first;
            count = Own->second;
        }
    }
    void OnDispose() override { s_Events.push_back(std::string("dispose ") + Name); }

    std::optional<std::pair<bool, std::int32_t>> Own;
    int Checks = 0;
};

using A = Dot<'a'>;
using B = Dot<'b'>;
using C = Dot<'c'>;
using D = Dot<'d'>;

struct Reddots : AppTest
{
    Reddots()
    {
        s_Events.clear();
        a = Manager.AddReddot(std::make_shared<A>());
        b = a->AddChild(std::make_shared<B>());
        c = a->AddChild(std::make_shared<C>());
        b->Own = {true, 2};
        c->Own = {false, 3};
        Listen<A>('a');
        Listen<B>('b');
        Listen<C>('c');
        Listen<RootReddot>('r');
    }

    template <typename T>
    void Listen(char name)
    {
        Manager.AddListener<T>([name](T* node) {
            // The sign shows the flag and not the sign of the count, so {false, 3} is written as
            // "c -3".
            s_Events.push_back(std::string(1, name) + " " + (node->value() ? "+" : "-") +
                               std::to_string(node->count()));
        });
    }

    ReddotManager& Manager = Start<ReddotManager>();
    std::shared_ptr<A> a;
    std::shared_ptr<B> b;
    std::shared_ptr<C> c;
};

} // namespace

TEST_F(Reddots, AggregateChildrenFirstAndReportOnlyChanges)
{
    Step();
    EXPECT_THAT(std::exchange(s_Events, {}), ElementsAre("b +2", "c -3", "a +5", "r +5"));
    EXPECT_TRUE(Manager.Root()->value());

    Step();
    EXPECT_THAT(s_Events, IsEmpty());
    EXPECT_EQ(b->Checks, 1);

    // The rule of b runs again but gives {true, 2} as before, so c is not checked and nothing is
    // reported.
    b->SetDirty();
    Step();
    EXPECT_EQ(b->Checks, 2);
    EXPECT_EQ(c->Checks, 1);
    EXPECT_THAT(s_Events, IsEmpty());

    // Own is a plain field, so writing it marks nothing; the node has to be marked through its
    // class before the step sees 4 + 3 = 7.
    b->Own = {true, 4};
    Manager.UpdataReddot<B>();
    Step();
    EXPECT_THAT(s_Events, ElementsAre("b +4", "a +7", "r +7"));
}

TEST_F(Reddots, ARemovedNodeIsDisposedAfterItsChildrenAndLeavesItsAncestors)
{
    b->AddChild(std::make_shared<D>());
    Step();
    s_Events.clear();

    a->RemoveNode(b);
    EXPECT_THAT(s_Events, ElementsAre("dispose d", "dispose b"));
    Step();
    // Only c with {false, 3} is left under a, so the flag falls as well as the count.
    EXPECT_THAT(s_Events, ElementsAre("dispose d", "dispose b", "a -3", "r -3"));
    EXPECT_EQ(Manager.GetReddot<B>(), nullptr);
    EXPECT_EQ(Manager.GetReddot<C>(), c);
}

TEST_F(Reddots, AreHeardByTheirExactClassOnly)
{
    Manager.AddListener<ReddotBase>([](ReddotBase*) { s_Events.push_back("base"); });
    Manager.RemoveAllListeners<C>();
    Step();
    EXPECT_THAT(s_Events, ElementsAre("b +2", "a +5", "r +5"));
}

TEST_F(Reddots, RefuseAChangeOfTheChildrenThatAreWalked)
{
    // The listener of b runs while the children of a are being walked, so the new child is refused
    // and a keeps b and c.
    Manager.AddListener<B>([this](B*) { a->AddChild(std::make_shared<D>()); });
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot change while they are walked")));
    EXPECT_EQ(a->Children().size(), 2u);
    EXPECT_FALSE(a->Dirty() || a->value()); // the interrupted path keeps its earlier values until marked again
}

TEST_F(Reddots, AStopClearsEveryNodeQuietlyAndAManagerThatNeverStartedDisposesNothing)
{
    Step();
    s_Events.clear();
    Stop<ReddotManager>();
    EXPECT_FALSE(a->value() || b->value() || Manager.Root()->value());
    EXPECT_EQ(c->count(), 0);
    EXPECT_THAT(s_Events, IsEmpty());

    // The stop reset the values but disposed no node. Removal does that, with children in the
    // order they were added and then their parent.
    RemoveManagers();
    EXPECT_THAT(s_Events, ElementsAre("dispose b", "dispose c", "dispose a"));
    Add<ReddotManager>();
    RemoveManagers();
}
