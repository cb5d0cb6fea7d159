/*
 * Tests a message hub that finds listeners either by the run-time type of the message or by a
 * string key. Listeners write to a shared trace, and the result of a call tells whether a group of
 * listeners was found.
 */
#include "foundation/event/Events.h"

#include <gmock/gmock.h>

namespace
{

using namespace TqGame::Common::Event;

struct Hit
{
    virtual ~Hit() = default;
    int Damage = 3;
};

struct Sound
{
    virtual ~Sound() = default;
};

// Hit is the second base, so a Hit pointer and a CriticalHit pointer to one object differ in
// address; the hub has to convert back properly.
struct CriticalHit : Sound, Hit
{
};

struct EventsTest : testing::Test
{
    void OnHit(Hit* hit) { Trace += hit ? std::to_string(hit->Damage) : "null"; }

    Events Hub;
    std::string Trace;
    const Listener<Hit> Record{this, &EventsTest::OnHit};
};

TEST_F(EventsTest, AMessageReachesOnlyTheListenersOfItsRunTimeType)
{
    EXPECT_FALSE(Hub.Call(Hit()));
    Hub.AddListener<Hit>(Record);
    // Equal to Record and therefore not added twice: one removal below leaves no listener.
    Hub.AddListener<Hit>({this, &EventsTest::OnHit});
    CriticalHit critical;
    Hit* asBase = &critical;
    EXPECT_FALSE(Hub.Call(asBase));

    Hub.AddListener<CriticalHit>([&](CriticalHit* hit) { Trace += hit == &critical ? "critical" : "wrong"; });
    EXPECT_TRUE(Hub.Call(asBase));
    EXPECT_TRUE(Hub.Call(Hit()));
    Hub.RemoveListener<Hit>({this, &EventsTest::OnHit});
    EXPECT_FALSE(Hub.Call(Hit()));
    EXPECT_EQ(Trace, "critical3");
    EXPECT_THROW(Hub.Call(std::shared_ptr<Hit>()), Engine::NullReferenceException);
}

TEST_F(EventsTest, AKeyKeepsItsFirstMessageType)
{
    Hub.AddListener<Hit>("key", Record);
    EXPECT_THROW(Hub.AddListener<Sound>("key", nullptr), Engine::NullReferenceException);
    // The key is bound to Hit. A Sound is no Hit and arrives as null, while a CriticalHit is one
    // and arrives with damage 3.
    EXPECT_TRUE(Hub.Call("key", Sound()));
    EXPECT_TRUE(Hub.Call("key", CriticalHit()));
    EXPECT_EQ(Trace, "null3");
}

TEST_F(EventsTest, AKeyedNullMessageReachesTheListenersAsNull)
{
    Hub.AddListener<Hit>("key", Record);
    EXPECT_TRUE(Hub.Call("key", static_cast<Hit*>(nullptr)));
    EXPECT_TRUE(Hub.Call("key", std::shared_ptr<Sound>()));
    EXPECT_TRUE(Hub.Call("key", nullptr));
    EXPECT_EQ(Trace, "nullnullnull");
    EXPECT_FALSE(Hub.Call("absent", static_cast<Hit*>(nullptr)));
    EXPECT_FALSE(Hub.Call("absent", Hit()));
}

TEST_F(EventsTest, ADispatchFinishesWithItsGroupAfterTheHubIsCleared)
{
    // The running dispatch keeps its old group alive: Record, added before the clear, is still
    // called, while the last listener joins a new group and waits for the next call.
    Hub.AddListener<Hit>([&](Hit*) {
        Hub.AddListener<Hit>(Record);
        Hub.Clear();
        Hub.AddListener<Hit>([&](Hit*) { Trace += "later"; });
    });
    Hub.Call(Hit());
    EXPECT_EQ(Trace, "3");
    Hub.Call(Hit());
    EXPECT_EQ(Trace, "3later");
}

} // namespace
