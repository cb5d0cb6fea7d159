/*
 * Plays sequences, timelines and state machines for one actor and compares what happened as text.
 * Each leaf writes a mark to its actor's trace at every hook, the fixture adds a bar per frame,
 * and the tests compare the string that results, so order and frame are checked together. DoAction
 * hands a tree to the agent, and later frames drive it. An actor can also react to a chosen entry
 * by calling back into the manager, which tests removal from within a running hook.
 */
#include "app/managers/flow/ActionBase.h"
#include "app/managers/flow/Composites.h"
#include "app/managers/flow/FlowManager.h"
#include "engine/core/Text.h"
#include "tests/app/support/AppTest.h"

namespace
{

using namespace Testing;
using namespace TqGame::AOT::Flow;
using std::make_shared;
using ActionPtr = std::shared_ptr<IActionBase>;

struct Unit : IActorBase
{
    // The entry is written before the reaction runs, so whatever the reaction causes stands after
    // it in the trace. The exchange empties Reaction before the call: it fires once and must be
    // set anew.
    void Note(const std::string& entry)
    {
        Trace += entry + ' ';
        if (entry == Trigger)
            std::exchange(Reaction, nullptr)();
    }

    void Enable(std::int64_t) override {}
    // Noted so that the trace shows when the agent itself goes, relative to the release of its
    // leaves.
    void Disable(std::int64_t) override { Note("off"); }

    std::string Trace;
    std::string Trigger;
    Engine::Action<> Reaction;
};

/// Notes "(" on entering, "." for an update, ")" on leaving, "!" when interrupted and "~" when released.
struct Leaf : ActionBase<Unit>
{
    explicit Leaf(std::string name) : Name(std::move(name)) {}

    void Note(char hook) { Actor()->Note(Name + hook); }
    void OnEnter() override { Note('('); }
    // Returning true finishes the leaf on its first update, so an undisturbed run is "a( a. a)"
    // within one frame.
    bool OnUpdate(float) override { return Note('.'), true; }
    void OnExit() override { Note(')'); }
    void OnInterrupt() override { Note('!'); }
    void OnRelease() override { Note('~'); }

    std::string Name;
};

struct Patrol : SequenceBase
{
    std::vector<ActionPtr> CreateActions() override { return {make_shared<Leaf>("a"), make_shared<Leaf>("b")}; }
};

// With frames of 0.2 seconds the second track, due at 0.5, starts in the third frame (0.6). That
// leaves one empty bar between x and y.
struct Attack : TimelineBase
{
    std::vector<std::shared_ptr<Track>> CreateAllTrack() override
    {
        return {make_shared<Track>(0, make_shared<Leaf>("x")), make_shared<Track>(0.5f, make_shared<Leaf>("y"))};
    }
};

struct Empty : SequenceBase
{
    std::vector<ActionPtr> CreateActions() override { return {}; }
};

// The check holds at any time, yet the traces show a state playing to its end before this
// transition is taken.
struct Done : TransitionBase
{
    explicit Done(std::string target) : TransitionBase(std::move(target), true) {}
    bool Check() override { return true; }
};

// The first state comes from outside and the machine adds "attack" itself. Transitions refer to
// states by name, so a first state must be called "patrol" if attack is to find its way back.
struct Machine : StateMachineBase
{
    explicit Machine(const std::shared_ptr<State>& first) : StateMachineBase(first->StateName(), first) {}

    std::vector<std::shared_ptr<State>> CreateAllState() override
    {
        return {make_shared<State>("attack", false, make_shared<Attack>(),
                                   State::Transitions{make_shared<Done>("patrol")})};
    }
};

ActionPtr Brain()
{
    return make_shared<Machine>(
        make_shared<State>("patrol", false, make_shared<Patrol>(), State::Transitions{make_shared<Done>("attack")}));
}

struct FlowManagerTest : AppTest
{
    /// The trace so far, with a bar before each frame of 0.2 seconds.
    std::string Play(int frames)
    {
        for (; frames > 0; --frames)
        {
            Actor->Trace += "| ";
            AppTest::Step(1, 0.2f);
        }
        // Taking the trace empties it, so each call returns only what was noted since the last
        // one. Play(0) steps no frame and just fetches what direct calls have noted.
        return std::string(Engine::Trim(std::exchange(Actor->Trace, "")));
    }

    FlowManager& Manager = Start<FlowManager>();
    std::shared_ptr<Unit> Actor = make_shared<Unit>();
    // Must stay below Manager and Actor: members are initialised in the order of declaration, and
    // this one uses both.
    std::int64_t Id = Manager.CreateAgent(Actor);
};

TEST_F(FlowManagerTest, AStateMachineGoesRoundTwiceAndAnInterruptOnlyNotifies)
{
    Manager.DoAction(Id, Brain());
    // The interrupt reaches the leaves of both states, entered or not, and changes nothing else:
    // the first round below still starts with a.
    Manager.Interrupt(Id);
    EXPECT_EQ(Play(0), "a! b! x! y!");
    // A round takes five frames: a, b, x, an empty one, y. The second round being equal shows that
    // sequence and timeline start afresh on re-entry.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(Play(5), "| a( a. a) | b( b. b) | x( x. x) | | y( y. y)");
    // Removal takes effect at once, outside a frame: the leaves are released first, then the actor
    // is disabled, and the next frame is empty.
    Manager.RemoveAgent(Id);
    EXPECT_EQ(Play(1), "a~ b~ x~ y~ off |");
}

TEST_F(FlowManagerTest, AnyHookOrCallbackMayRemoveTheAgent)
{
    // Each pair is the entry at which the agent is removed and the trace that must follow. On
    // entering, the leaf is released with no update or exit; during the update, its exit still
    // comes first. When the release of a removes the agent, the actor is disabled inside that
    // release, so "off" stands before "b~".
    const std::pair<std::string, std::string> cases[] = {
        {"a(", "| a( a~ b~ off | |"},
        {"a.", "| a( a. a) a~ b~ off | |"},
        {"a)", "| a( a. a) a~ b~ off | |"},
        {"done", "| a( a. a) | b( b. b) done a~ b~ off |"},
        {"a~", "| a( a. a) | b( b. b) done a~ off b~ |"},
    };
    for (const auto& [entry, trace] : cases)
    {
        // The agent of the previous case is gone, so each case needs a new one. The reaction
        // captures Id by reference and so removes the current one.
        Id = Manager.CreateAgent(Actor);
        Actor->Trigger = entry;
        Actor->Reaction = [&] { Manager.RemoveAgent(Id); };
        Manager.DoAction(Id, make_shared<Patrol>(), nullptr, [&] { Actor->Note("done"); });
        EXPECT_EQ(Play(3), trace);
    }
}

TEST_F(FlowManagerTest, AFinishedLeafInALoopingStateExitsOnce)
{
    // The state loops, but its leaf is finished in the first frame and must not be entered or left
    // again.
    Manager.DoAction(Id, make_shared<Machine>(make_shared<State>("idle", true, make_shared<Leaf>("i"))));
    EXPECT_EQ(Play(3), "| i( i. i) | |");
}

TEST_F(FlowManagerTest, ABareLeafIsRefusedAndAMissingStateReachesTheShell)
{
    // An action that is no composite is refused at once, and the agent stays usable for the next
    // call.
    EXPECT_THROW(Manager.DoAction(Id, make_shared<Leaf>("bare")), Engine::NotSupportedException);
    Manager.DoAction(Id, make_shared<Machine>(make_shared<State>("s", false, make_shared<Leaf>("a"),
                                                                 State::Transitions{make_shared<Done>("nowhere")})));
    // The unknown target comes up only when the transition is taken, inside a frame. It ends as a
    // logged error with the name in it, not as an exception out of Play.
    EXPECT_EQ(Play(1), "| a( a. a)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("nowhere")));
}

TEST_F(FlowManagerTest, ASequenceWithoutStepsIsAnException)
{
    // The exception comes from DoAction itself, not from the first frame.
    EXPECT_THROW(Manager.DoAction(Manager.CreateAgent(Actor), make_shared<Empty>()), Engine::InvalidOperationException);
}

TEST_F(FlowManagerTest, AnAgentWhoseReleaseThrowsStillGoesAndFreesItsId)
{
    Manager.DoAction(Id, make_shared<Patrol>());
    Actor->Trigger = "a~";
    Actor->Reaction = [] { throw Engine::InvalidOperationException("broken release"); };
    // The exception reaches the caller, but the agent must be gone by then: getting the same id
    // again proves that it was freed.
    EXPECT_THROW(Manager.RemoveAgent(Id), Engine::InvalidOperationException);
    EXPECT_EQ(Manager.CreateAgent(Actor), Id);
}

TEST_F(FlowManagerTest, FreedIdsAreUsedAgainOldestFirst)
{
    const auto create = [&] { return Manager.CreateAgent(Actor); };
    // Braces evaluate their elements from left to right, so the ids arrive in the order written.
    EXPECT_THAT((std::vector{Id, create(), create()}), ElementsAre(0, 1, 2));
    // The second 0 and the unknown 9 must add nothing to the freed ids. What comes back is 1, then
    // 0, in the order of removal, and then the new id 3.
    for (const int id : {1, 0, 0, 9})
        Manager.RemoveAgent(id);
    EXPECT_THAT((std::vector{create(), create(), create()}), ElementsAre(1, 0, 3));
}

} // namespace
