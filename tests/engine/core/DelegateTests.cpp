/*
 * Checks how delegates compare, call and outlive their own clearing, and how a Signal treats
 * listeners that are added or removed while it is being raised.
 */
#include "engine/core/Signal.h"

#include <gmock/gmock.h>

#include <unordered_set>

namespace
{

using namespace Engine;

struct Padding
{
    virtual ~Padding() = default;
};

struct Counter
{
    virtual ~Counter() = default;
    virtual void Add(int amount) { Total += amount; }
    void Subtract(int amount) { Total -= amount; }
    int Total = 0;
};

// Padding comes first and is polymorphic, so the Counter part does not start where the object
// does. A delegate bound through Counter has to adjust its target pointer.
struct DoubleCounter : Padding, Counter
{
    void Add(int amount) override { Total += 2 * amount; }
};

void Ignore(int) {}

TEST(Delegate, IsIdentifiedByItsFunctionAndTarget)
{
    Counter a;
    Counter b;
    const Action<int> closure = [&a](int) { a.Total = 0; };
    const std::unordered_set<Action<int>> set = {{&a, &Counter::Add}, Ignore, closure};

    EXPECT_TRUE(set.contains({&a, &Counter::Add}));
    EXPECT_TRUE(set.contains(&Ignore));
    // A copy of a closure must hash and compare like the original.
    EXPECT_TRUE(set.contains(Action<int>(closure)));
    EXPECT_FALSE(set.contains({&b, &Counter::Add}));
    EXPECT_FALSE(set.contains({&a, &Counter::Subtract}));
    EXPECT_FALSE(set.contains(nullptr));
}

TEST(Delegate, ReachesTheOverrideThroughASecondBase)
{
    DoubleCounter counter;
    const Action<int> add(&counter, &Counter::Add);
    add(3);
    EXPECT_EQ(counter.Total, 6);
    EXPECT_TRUE(add == Action<int>(static_cast<Counter*>(&counter), &Counter::Add));
}

TEST(Delegate, SurvivesBeingClearedByItsOwnCall)
{
    Delegate<std::string()> callback;
    callback = [&callback, text = std::string(100, 'x')] {
        // This clears the delegate that holds the running closure. The captured text can be
        // returned afterwards only if the call keeps the closure alive.
        callback = nullptr;
        return text;
    };
    EXPECT_EQ(callback(), std::string(100, 'x'));
    EXPECT_THROW(callback(), NullReferenceException);
}

TEST(Signal, SkipsARemovedListenerAndDefersAnAddedOne)
{
    Signal<> signal;
    std::string trace;
    const Action<> second = [&] { trace += 'b'; };
    const Action<> third = [&] { trace += 'c'; };
    signal.Add([&] {
        trace += 'a';
        signal.Remove(second);
        signal.Add(third);
    });
    signal.Add(second);

    signal.Raise();
    // The first raise adds just 'a'. This one adds 'a' and 'c', while the listener added again
    // during it waits.
    signal.Raise();
    EXPECT_EQ(trace, "aac");
}

} // namespace
