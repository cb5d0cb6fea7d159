/*
 * Pins down the life cycle of managers and singletons, the common events and the timing of the
 * update scheduler by recording calls as text. Hooks pass through Note, which adds a line to
 * s_Calls and throws if the line equals s_FailsIn, so a test can read the order of calls and make
 * a chosen one fail. TakeCalls empties the record, and an expectation therefore covers what
 * happened since the last one. The record and the failing name outlive a test, so the Managers
 * fixture clears them.
 */
#include "app/core/Singleton.h"
#include "app/managers/event/EventManager.h"
#include "app/managers/ui/UIManager.h"
#include "app/managers/update/UpdateManager.h"
#include "engine/core/Time.h"
#include "tests/app/support/AppTest.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace TqGame::AOT;

Lines s_Calls;
std::string s_FailsIn;

void Note(const std::string& call)
{
    // Recorded before the throw, so a failed call still shows in the record.
    s_Calls.push_back(call);
    if (call == s_FailsIn)
        throw InvalidOperationException("failed in " + call);
}

Lines TakeCalls()
{
    return std::exchange(s_Calls, {});
}

// The letter makes each instance a type of its own, as managers are looked up by type. The sign
// after a hook's name is the value of Enable() during that hook.
template <char Name>
struct Noting final : ManagerBase, IUpdatableManager
{
    void Hook(const std::string& hook) const { Note(std::string(1, Name) + hook + (Enable() ? "+" : "-")); }
    void OnCreate() override { Hook(" create"); }
    void OnEnter() override { Hook(" enter"); }
    void Update() override { Hook(" tick"); }
    void OnExit() override { Hook(" exit"); }
    void OnDispose() override { Hook(" dispose"); }
};

using A = Noting<'a'>;
using B = Noting<'b'>;

struct Managers : AppTest
{
    Managers() { s_Calls.clear(); }
    // Runs before the AppTest destructor, so a hook called during that teardown no longer fails on
    // purpose.
    ~Managers() override { s_FailsIn.clear(); }
};

TEST_F(Managers, AreTickedInStartOrderBetweenStartAndStop)
{
    // Add creates without starting: a is made first but started second, and so ticks after b.
    Add<A>();
    Start<B>();
    Start<A>();
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a create-", "b create-", "b enter+", "a enter+", "b tick+", "a tick+"));

    Stop<B>();
    Step();
    RemoveManagers();
    // The stopped b has only its disposal left, while the running a gets its exit first.
    EXPECT_THAT(TakeCalls(), ElementsAre("b exit+", "a tick+", "b dispose-", "a exit+", "a dispose-"));
    EXPECT_EQ(ManagerBase::GetManager<A>(), nullptr);
}

TEST_F(Managers, MadeAfterTheLastWasRemovedAreTickedInTheirOwnStartOrder)
{
    Start<A>();
    Start<B>();
    ManagerBase::RemoveManager(TypeOf<A>());
    ManagerBase::RemoveManager(TypeOf<B>());
    Start<B>();
    Start<A>();
    TakeCalls();
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("b tick+", "a tick+"));
}

TEST_F(Managers, LogAFailedCreationOrStopButPassOnAFailedStart)
{
    s_FailsIn = "a create-";
    EXPECT_THROW(Add<A>(), NullReferenceException);
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("添加 ManagerBase 类型出错："), "failed in a create-", _, ""));
    // Although Add threw, the manager is registered, and the Start below finds it.
    ASSERT_NE(ManagerBase::GetManager<A>(), nullptr);

    s_FailsIn = "a enter+";
    EXPECT_THROW(Start<A>(), InvalidOperationException);

    s_FailsIn = "a exit+";
    Stop<A>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("failed in a exit")));
    // The failed exit leaves Enable() true, yet the manager gets no more ticks.
    EXPECT_TRUE(ManagerBase::GetManager<A>()->Enable());
    TakeCalls();
    Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Managers, TheUiManagerOutlastsItsRemoval)
{
    EXPECT_EQ(App::UI(), nullptr);
    UI::UIManager* ui = &Add<UI::UIManager>();
    EXPECT_EQ(App::UI(), ui);
    RemoveManagers();
    EXPECT_EQ(App::UI(), ui);
    EXPECT_FALSE(ui->Enable());
}

struct Victory : COMMON_EVENT<Victory>
{
    int Heard = 0;
};

TEST_F(Managers, CommonEventsNeedTheEventManagerAndAStopDropsTheirListeners)
{
    Victory::Get().Heard = 0; // the shared instance lives as long as the process
    const auto hear = [](Victory* event) { ++event->Heard; };
    Victory::AddListener(hear);
    Victory::InstanceCall();

    Start<EventManager>();
    Victory::AddListener(hear);
    Victory::InstanceCall();
    Victory::InstanceCall();
    Stop<EventManager>();
    Start<EventManager>();
    Victory::InstanceCall();
    // Four calls are made and two are heard: the first comes before the event manager starts, the
    // last after the stop has dropped the listener.
    EXPECT_EQ(Victory::Get().Heard, 2);
}

template <char Name>
struct Single : Brn::Singleton<Single<Name>>
{
    void OnCreate() override { Note({'+', Name}); }
    void OnDispose() override { Note({'-', Name}); }
};

TEST_F(Managers, SingletonsAreDisposedLastFirstAndMadeAgain)
{
    Single<'a'>* first = &Single<'a'>::Instance();
    std::ignore = Single<'b'>::Instance();
    EXPECT_EQ(&Single<'a'>::Instance(), first);
    Brn::SingletonSystem::Disopse();
    EXPECT_FALSE(Brn::SingletonSystem::HasSingleton<Single<'a'>>());

    std::ignore = Single<'a'>::Instance();
    EXPECT_TRUE(Brn::SingletonSystem::HasSingleton<Single<'a'>>());
    Brn::SingletonSystem::Disopse();
    EXPECT_THAT(TakeCalls(), ElementsAre("+a", "+b", "-b", "-a", "+a", "-a"));
}

// The parameter makes scaled and unscaled units two classes, which matters because the first
// object registered of a class sets the rate for that class.
template <bool Unscaled = false>
struct Unit final : Update::IUpdate, Update::IFixedUpdate
{
    Unit(std::string name, int rate) : Name(std::move(name)), Rate(rate) {}

    std::int32_t FrameRate() const override { return Rate; }
    bool IgnoreTimeScale() const override { return Unscaled; }
    void FixedUpdate(float delta) override { Note(Format("{0} fixed {1:f2}", Name, delta)); }
    void Update(float delta) override
    {
        Note(Format("{0} {1:f2}", Name, delta));
        // Ends another registered unit in the middle of a firing, without unregistering it here.
        Victim.reset();
    }

    std::string Name;
    int Rate;
    std::unique_ptr<Unit> Victim;
};

struct Scheduler : Managers
{
    Update::UpdateManager& Updates = Start<Update::UpdateManager>();
};

TEST_F(Scheduler, TheFirstObjectOfAClassFixesTheRateAndFixedStepsCatchUp)
{
    Unit a("a", 4);
    Unit b("b", 60);
    Updates.RegisterHandle(a);
    Updates.RegisterHandle(b);
    // A rate of 4 means an interval of 0.25, so 0.2 is not enough. The next step brings 0.6: one
    // update gets it whole, while fixed steps take 0.25 twice and leave 0.1.
    Step(1, 0.2f);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    Step(1, 0.4f);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a 0.60", "b 0.60", "a fixed 0.25", "b fixed 0.25", "a fixed 0.25", "b fixed 0.25"));

    Updates.UnregisterHandle(a);
    Updates.UnregisterHandle(a);
    // The leftover 0.1 and this 0.2 make one fixed step, but the update has gathered only 0.2.
    Step(1, 0.2f);
    EXPECT_THAT(TakeCalls(), ElementsAre("b fixed 0.25"));
}

TEST_F(Scheduler, FollowsTheTimeScaleAndTheMainSwitch)
{
    Unit<false> scaled("scaled", 4);
    Unit<true> real("real", 4);
    Updates.RegisterHandle(scaled);
    Updates.RegisterHandle(real);
    Time::SetScale(0);
    // Time that passes while the switch is off is not saved up: the later step reports 0.25, not
    // 1.25.
    Update::UpdateManager::Enabled = false;
    Step(1, 1);
    Update::UpdateManager::Enabled = true;
    Step(1, 0.25f);
    EXPECT_THAT(TakeCalls(), ElementsAre("real 0.25", "real fixed 0.25"));
}

TEST_F(Scheduler, NeverCallsAnObjectThatEndedDuringTheFiring)
{
    Unit a("a", 4);
    a.Victim = std::make_unique<Unit<>>("b", 4);
    Updates.RegisterHandle(a);
    Updates.RegisterHandle(*a.Victim);
    Updates.RegisterHandle(*a.Victim);
    Step(1, 0.25f);
    EXPECT_THAT(TakeCalls(), ElementsAre("a 0.25", "a fixed 0.25"));
}

TEST_F(Scheduler, AFailedUpdateIsSkippedAndAFailedFixedStepStaysDue)
{
    Unit a("a", 4);
    Updates.RegisterHandle(a);
    s_FailsIn = "a 0.25";
    Step(1, 0.25f);
    s_FailsIn = "a fixed 0.25";
    Step(1, 0.25f);
    s_FailsIn.clear();
    Step(1, 0);
    // The failed update has used up its time, as the next one reports 0.25 again. The failed fixed
    // step is repeated in a step of no length.
    EXPECT_THAT(TakeCalls(), ElementsAre("a 0.25", "a fixed 0.25", "a 0.25", "a fixed 0.25", "a fixed 0.25"));
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

TEST(Frame, PollingTicksReportOneStepACall)
{
    Update::Frame variable(4);
    // The scale doubles each 0.1, so the total is 0.2 after the first tick and 0.4, past the
    // interval of 0.25, after the second.
    variable.SetScale(2);
    EXPECT_FALSE(variable.Tick(0.1f));
    EXPECT_TRUE(variable.Tick(0.1f));
    EXPECT_FLOAT_EQ(variable.DeltaTime(), 0.4f);

    Update::Frame fixed(4);
    EXPECT_TRUE(fixed.FixedTick(0.6f));
    // Of the 0.6, one call takes 0.25 and this one another 0.25. The remaining 0.1 is too short
    // for a third.
    EXPECT_TRUE(fixed.FixedTick(0));
    EXPECT_FALSE(fixed.FixedTick(0));

    EXPECT_FALSE(Update::Frame(0).Tick(1e9f));
    EXPECT_THROW(Update::Frame(-1), ArgumentOutOfRangeException);
}

} // namespace
