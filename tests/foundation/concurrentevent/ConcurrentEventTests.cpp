/*
 * Exercises an event centre that calls listeners by key and priority, and the pooled events built
 * on it. Listeners append letters to the trace of the event they receive, so one string shows who
 * was called and in what order. Most tests use the fixture's own centre; the pooling test uses
 * listeners registered on the event type itself.
 */
#include "foundation/concurrentevent/ConcurrentEvent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Threads.h"

using namespace TqGame::ConcurrentEvent;

struct Moved : COMMON_CONCURRENT_EVENT<Moved>
{
    std::string Trace;
};

void FreeListener(Moved* event)
{
    event->Trace += "free";
}

namespace
{

struct Teleported : Moved
{
    using BaseClass = Moved;
};

struct Ear
{
    void Hear(Moved* event) { event->Trace += Letter; }
    void Shout(Moved* event) { event->Trace += '!'; }
    char Letter;
};

struct ConcurrentEventTest : Testing::EngineTest
{
    template <typename Key, typename T = Key>
    std::string Raise()
    {
        T event;
        Center.Call<Key>(&event);
        return event.Trace;
    }

    ConcurrentEventCenter Center;
    Ear A{'a'};
    Ear B{'b'};
};

TEST_F(ConcurrentEventTest, CallsByPriorityThenGoesOnToTheBaseClass)
{
    Center.AddListener<Moved>({&A, &Ear::Hear}, INT32_MAX);
    Center.AddListener<Moved>({&B, &Ear::Hear}, INT32_MIN);
    Center.AddListener<Moved>({&A, &Ear::Shout});
    Center.AddListener<Moved>({&A, &Ear::Hear});
    Center.AddListener<Teleported>([](Teleported* event) { event->Trace += 't'; }, 100);
    // Lower numbers go first, but only within one type: t has priority 100 and still comes before
    // the base class listeners b (lowest), ! and a (default) and a (highest).
    EXPECT_EQ(Raise<Teleported>(), "tb!aa");
    // With Moved as the key, the Teleported listener is skipped although the event is a
    // Teleported.
    EXPECT_EQ((Raise<Moved, Teleported>()), "b!aa");

    // One call takes away one of the two equal registrations.
    Center.RemoveListener<Moved>({&A, &Ear::Hear});
    EXPECT_EQ(Raise<Moved>(), "b!a");
    EXPECT_THROW(Center.RemoveListener<Moved>(nullptr), Engine::NullReferenceException);
    Center.Clear();
    EXPECT_EQ(Raise<Teleported>(), "");
}

TEST_F(ConcurrentEventTest, ReportsAListenerWithoutATargetInsteadOfCallingIt)
{
    // Neither a plain function nor null has a target object, so both are logged and the trace
    // stays empty.
    Center.AddListener<Moved>(FreeListener);
    Center.AddListener<Moved>(nullptr);
    EXPECT_EQ(Raise<Moved>(), "");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(" : FreeListener  目标对象已清空，但未移除事件！？",
                                                   "  目标对象已清空，但未移除事件！？"));
}

TEST_F(ConcurrentEventTest, APooledEventGoesBackAfterItsCall)
{
    Moved::ClearAll();
    Moved::AddListener({&A, &Ear::Hear});
    const auto event = Moved::Get();
    // With false the event stays out of the pool, and the count remains 0.
    event->Call(false);
    EXPECT_EQ(Moved::Count(), 0);
    event->Call();
    EXPECT_EQ(Moved::Get(), event);
    EXPECT_EQ(event->Trace, "aa");
    // These listeners outlive the test, while A belongs to the fixture, so the registration must
    // not be left behind.
    Moved::RemoveListener({&A, &Ear::Hear});
}

TEST_F(ConcurrentEventTest, FourThreadsSubscribeUnsubscribeAndRaise)
{
    std::ignore = Testing::StartThreads(4, [&](int) {
        for (int round = 0; round < 1000; ++round)
        {
            Center.AddListener<Moved>({&A, &Ear::Hear}, round % 7);
            // Threads may remove each other's registration, but adds and removes balance, so just
            // the four of B remain.
            Center.RemoveListener<Moved>({&A, &Ear::Hear});
        }
        Center.AddListener<Moved>({&B, &Ear::Hear});
    });
    std::ignore = Testing::StartThreads(4, [&](int) {
        for (int round = 0; round < 1000; ++round)
            EXPECT_EQ(Raise<Teleported>(), "bbbb");
    });
}

} // namespace
