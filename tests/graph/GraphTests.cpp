/*
 * Checks the action graph runtime by comparing traces. Leaves write their hooks into the Unit that
 * serves as their actor, Play adds a bar for each frame, and the tests compare the resulting
 * string, which pins both the order of the hooks and the frame they fall in. Small subclasses of
 * the sequence, timeline, state machine and flow bases are filled from outside with such leaves. A
 * test calls Begin and then Play, and may arm At beforehand to run code in the middle of a hook.
 */
#include "graph/composite/SequenceBase.h"
#include "graph/composite/StateMachineBase.h"
#include "graph/composite/TimelineBase.h"
#include "graph/core/Graphs.h"
#include "graph/flow/Nodes.h"
#include "tests/support/EngineTest.h"

#include <unistd.h>

namespace
{

using namespace TqGame::Graph;
using namespace Testing;
using Engine::IOException;
using std::make_shared;
using ActionPtr = std::shared_ptr<IActionBase>;

/// The actor, its blackboard and the logger in one. It writes down what happens, and acts on one chosen entry.
struct Unit : IActorBase, IBlackboard, IGraphLogger
{
    void Note(const std::string& entry)
    {
        Trace += entry + ' ';
        // The trigger is emptied before the reaction runs, so a reaction that leads to the same
        // entry again does not start itself a second time.
        if (entry == Trigger)
            std::exchange(Trigger, ""), Reaction();
    }

    void Enable(std::int64_t) override { Note("on"); }
    void Disable(std::int64_t) override { Note("off"); }
    void SetResult(Status status) override { Note(std::string(Engine::EnumName(status))); }
    void Log(const std::string&) override {}
    void LogError(const std::string&) override {}
    void LogException(const std::exception_ptr&) override { Note("logged"); }

    std::string Trace;
    std::string Trigger;
    Engine::Action<> Reaction;
};

/// Notes "*" when created, "(" on entering, "." for an update, ")" on leaving and "~" when disposed.
template <typename TActor = Unit>
struct Leaf : ActionBase<TActor>, IFlowPortContainer
{
    explicit Leaf(std::string name, int updates = 1, Status end = Status::Success)
        : Name(std::move(name)), Updates(updates), End(end)
    {
    }

    void Note(char hook) { std::dynamic_pointer_cast<Unit>(this->Actor())->Note(Name + hook); }
    void OnCreate() override { Note('*'); }
    // The count starts afresh on each entry, which lets one leaf run again in a later round of a
    // machine or a loop.
    void OnEnter() override { Left = Updates, Note('('); }
    // With two updates the first call takes Left to 1 and returns Running, and the second takes it
    // to 0 and returns End. With one, the first call already returns End.
    Status OnUpdate() override { return Note('.'), --Left > 0 ? Status::Running : End; }
    void OnExit() override { Note(')'); }
    void OnDispose() override { Note('~'); }
    std::int32_t StepID() const override { return 0; }

    bool EnableExit() const override { return true; }
    void InputPorts(NodeBase&) override {}
    void OutputPorts(NodeBase&) override {}

    std::string Name;
    int Updates;
    Status End;
    int Left = 0;
};

ActionPtr Do(std::string name, int updates = 1, Status end = Status::Success)
{
    return make_shared<Leaf<>>(std::move(name), updates, end);
}

struct Sequence : SequenceBase
{
    explicit Sequence(std::vector<ActionPtr> actions) : Actions(std::move(actions)) {}
    // Gives the actions away and leaves the member empty, so one instance can supply its list only
    // once.
    std::vector<ActionPtr> CreateActions() override { return std::move(Actions); }
    std::vector<ActionPtr> Actions;
};

struct Attack : TimelineBase
{
    std::vector<std::shared_ptr<Track>> CreateAllTrack() override
    {
        // The tracks start at 0 and 1, so "hit" begins a frame after "swing" did, in the frame of
        // swing's second and last update.
        return {make_shared<Track>(0, Do("swing", 2)), make_shared<Track>(1, Do("hit", 1, Status::Failure))};
    }
};

struct When : TransitionBase
{
    When(std::string target, bool hasExitTime, Engine::Delegate<bool()> test)
        : TransitionBase(std::move(target), hasExitTime), Test(std::move(test))
    {
    }
    bool Check() override { return Test(); }
    Engine::Delegate<bool()> Test;
};

std::shared_ptr<State> Then(std::string name, ActionPtr action, std::string next)
{
    // The flag `true` holds the transition back until the action has ended. The test itself passes
    // at once, so the state is then left without further waiting.
    return make_shared<State>(std::move(name), false, std::move(action),
                              State::Transitions{make_shared<When>(std::move(next), true, [] { return true; })});
}

struct Machine : StateMachineBase
{
    // The first state goes straight to the base together with its name; the others are handed over
    // later, when the base asks for them through CreateAllState.
    explicit Machine(std::shared_ptr<State> first, std::vector<std::shared_ptr<State>> others = {})
        : StateMachineBase(first->StateName(), first), Others(std::move(others))
    {
    }
    std::vector<std::shared_ptr<State>> CreateAllState() override { return std::move(Others); }
    std::vector<std::shared_ptr<State>> Others;
};

/// A flow that `wire` builds on from its start node.
struct Flow : FlowBase
{
    explicit Flow(Engine::Action<Flow&, const ControlOutputPtr&> wire) : Wire(std::move(wire)) {}

    std::vector<std::shared_ptr<NodeBase>> CreateNodes() override
    {
        // `Wire` fills Nodes through Add and After, so the list can be given away only once it has
        // returned.
        Wire(*this, Add<Start>().Output());
        return std::move(Nodes);
    }

    template <typename Node, typename... Args>
    Node& Add(Args... args)
    {
        const auto node = make_shared<Node>(args...);
        // Construct has to come before the node is handed out, because callers go straight on to
        // its ports. The returned reference survives later additions, since Nodes holds pointers
        // and growing it does not move the nodes.
        node->Construct(Graphs(), *this);
        Nodes.push_back(node);
        return *node;
    }

    template <typename Node, typename... Args>
    Node& After(const ControlOutputPtr& output, Args... args)
    {
        Node& node = Add<Node>(args...);
        Connect(node.Enter(), output);
        return node;
    }

    // `first` is included and `last` is not: 0, 2 and 1 give the indices 0 and 1.
    For& Loop(const ControlOutputPtr& output, int first, int last, int step)
    {
        For& loop = After<For>(output);
        loop.FirstIndex()->SetDefaultValue(first);
        loop.LastIndex()->SetDefaultValue(last);
        loop.Step()->SetDefaultValue(step);
        return loop;
    }

    /// Notes a number: the connected one, or `fallback`.
    SetValue<int>& Say(const ControlOutputPtr& output, int fallback)
    {
        auto& node = After<SetValue<int>>(
            output, [this](int value) { std::dynamic_pointer_cast<Unit>(Actor())->Note(std::to_string(value)); });
        node.Input()->SetDefaultValue(fallback);
        return node;
    }

    Engine::Action<Flow&, const ControlOutputPtr&> Wire;
    std::vector<std::shared_ptr<NodeBase>> Nodes;
};

/// Patrols, attacks, rests twice in a loop, and begins again.
ActionPtr SoldierBrain()
{
    const auto rest = make_shared<Flow>([](Flow& flow, const ControlOutputPtr& start) {
        For& loop = flow.Loop(start, 0, 2, 1);
        // Read from the inside out: the body runs a nap, the nap's exit leads to the note, and the
        // note takes the loop index in place of -1.
        Flow::Connect(flow.Say(flow.After<Action>(loop.Body(), Do("nap")).Exit(), -1).Input(), loop.Index());
    });
    return make_shared<Machine>(
        Then("patrol", make_shared<Sequence>(std::vector{Do("east"), Do("west")}), "attack"),
        std::vector{Then("attack", make_shared<Attack>(), "rest"), Then("rest", rest, "patrol")});
}

struct GraphTest : EngineTest
{
    // Creating the agent has already written "on". It is dropped here so that a trace starts with
    // what the test itself does.
    GraphTest() { Take(); }

    std::string Take() const { return std::string(Engine::Trim(std::exchange(Actor->Trace, ""))); }

    void Begin(ActionPtr action, bool withBlackboard = false)
    {
        Runtime.DoAction(Id, std::move(action), withBlackboard ? Actor : nullptr,
                         [this](bool success) { Actor->Note(success ? "won" : "lost"); });
    }

    /// The trace so far, with a bar before each frame.
    std::string Play(int frames)
    {
        for (; frames > 0; --frames)
        {
            // The bar is written before the step, so whatever stands left of the first bar
            // happened outside a frame, in Begin for example.
            Actor->Trace += "| ";
            Step();
            Runtime.Update();
        }
        return Take();
    }

    void At(std::string entry, Engine::Action<> reaction) const
    {
        Actor->Trigger = std::move(entry);
        Actor->Reaction = std::move(reaction);
    }

    // The order of these members matters: the runtime is built from the actor, and the agent is
    // created in that runtime.
    std::shared_ptr<Unit> Actor = make_shared<Unit>();
    Graphs Runtime{Actor};
    std::int64_t Id = Runtime.CreateAgent(Actor);
};

TEST_F(GraphTest, AUnitsStateMachineGoesRoundTwice)
{
    Begin(SoldierBrain());
    // Begin creates the leaves of all states at once, including those that are entered only frames
    // later.
    EXPECT_EQ(Take(), "east* west* swing* hit* nap*");
    for (int round = 0; round < 2; ++round)
    {
        // Seven frames make a round. A finished nap passes control on only in the next frame, so
        // "0" shares its frame with the second nap. The second round has the same trace without
        // any creation, as the leaves are used again.
        EXPECT_EQ(Play(7), "| east( east. east) | west( west. west) | swing( swing. | swing. swing) hit( hit. hit) "
                           "| nap( nap. nap) | 0 nap( nap. nap) | 1");
    }
    Runtime.RemoveAgent(Id);
    EXPECT_EQ(Take(), "east~ west~ swing~ hit~ nap~ off");
    EXPECT_EQ(Engine::RunningTaskCount(), 0u);
}

TEST_F(GraphTest, TheFirstAgentOfAProcessIs100AndNoIdComesTwiceInAnyRuntime)
{
    // A process of its own, which runs only this test: the fixture's agent is its first. Its fixture's folder is
    // made inside this one's, since that process exits without removing it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        const TempDirectoryInside inside(Folder().Path());
        // The "threadsafe" style starts the program afresh for the child. A plain fork would
        // inherit the parent's counter, which earlier tests may have moved on.
        EXPECT_EXIT(_exit(Id == 100 ? 0 : 1), testing::ExitedWithCode(0), "");
    }

    Runtime.RemoveAgent(Id);
    // An id is not given out again after its agent is removed, and a second runtime continues the
    // same count.
    EXPECT_EQ(Runtime.CreateAgent(Actor), Id + 1);
    EXPECT_EQ(Graphs().CreateAgent(Actor), Id + 2);
}

TEST_F(GraphTest, AnyHookMayRemoveTheAgentAndEachLeafIsDisposedOnce)
{
    for (const char* entry : {"swing*", "east(", "west.", "west)", "swing.", "hit(", "nap(", "nap.", "nap)", "0", "1"})
    {
        Id = Runtime.CreateAgent(Actor);
        // The reaction runs inside the hook, while the runtime is still working on that very
        // agent; "swing*" even fires before Begin has returned.
        At(entry, [&] {
            Runtime.RemoveAgent(Id);
            Runtime.CreateAgent(Actor);
        });
        Begin(SoldierBrain());
        // Nine frames are enough to reach each of the entries, as a full round takes seven.
        const std::string trace = Play(9);
        EXPECT_EQ(std::ranges::count(trace, '~'), std::ranges::count(trace, '*')) << trace;
        EXPECT_EQ(std::ranges::count(trace, ')'), std::ranges::count(trace, '(')) << trace;
        // The replacement agent is given no action, so after "off on" nothing but bars may follow.
        // Any later hook would belong to the removed one.
        EXPECT_THAT(trace, MatchesRegex(".* off on[| ]*"));
        EXPECT_EQ(Engine::RunningTaskCount(), 0u) << entry;
    }
}

TEST_F(GraphTest, AnActionEndsByItsStatus)
{
    Begin(Do("a", 2), true);
    // The statuses appear because a blackboard was passed. The traces below, which run without
    // one, show none.
    EXPECT_EQ(Play(3), "a* | a( a. Running | a. a) Success won a~ |");
    // An interruption ends the whole sequence: "b" was created and is disposed, but never entered.
    Begin(make_shared<Sequence>(std::vector{Do("a", 1, Status::Interrupt), Do("b")}));
    EXPECT_EQ(Play(1), "a* b* | a( a. a) lost a~ b~");
    // The first leaf wants an actor of type Sequence, which a Unit is not. It runs no hook and
    // merely uses up a frame, after which the sequence goes on to "b", whose failure decides the
    // result.
    Begin(make_shared<Sequence>(
        std::vector<ActionPtr>{make_shared<Leaf<Sequence>>("wrong actor"), Do("b", 1, Status::Failure)}));
    EXPECT_EQ(Play(2), "b* | | b( b. b) lost b~");

    // Both actions belong to the same agent. Removing it from the callback of "a" must also
    // dispose "b", which has not been entered yet.
    At("won", [&] { Runtime.RemoveAgent(Id); });
    Begin(Do("a"));
    Begin(Do("b", 9));
    EXPECT_EQ(Play(2), "a* b* | a( a. a) won a~ b~ off |");
}

TEST_F(GraphTest, OnlyAFailureDuringAnInterruptionReachesTheCaller)
{
    const auto fail = [] { throw IOException("script"); };
    At("a.", fail);
    Begin(Do("a"));
    // The leaf is still left and disposed after its update threw. Nothing is logged, because debug
    // mode is not on yet.
    EXPECT_EQ(Play(1), "a* | a( a. a) lost a~");

    Runtime.ConfigDebugMode(true);
    At("won", fail);
    Begin(Do("a"));
    EXPECT_EQ(Play(2), "a* | a( a. a) won logged |");

    At("lost", fail);
    Begin(Do("a", 1, Status::Interrupt));
    // Play is cut short here before it takes the trace, so the text of this frame stays behind and
    // shows up in the next call's result.
    EXPECT_THROW(Play(1), IOException);
    EXPECT_EQ(Play(1), "a* | a( a. a) lost |");
}

TEST_F(GraphTest, AMissingStepOrStateIsAnException)
{
    Runtime.ConfigDebugMode(true);
    EXPECT_THROW(Begin(make_shared<Sequence>(std::vector<ActionPtr>())), Engine::InvalidOperationException);
    // Although Begin threw, the action had already reached the runtime, and the next frame logs it
    // and reports it as lost.
    EXPECT_EQ(Play(1), "| logged lost");
    // An unknown target goes unnoticed until the transition is taken, after "a" has run. A name
    // used twice, below, is refused in Begin.
    Begin(make_shared<Machine>(Then("first", Do("a"), "nowhere")));
    EXPECT_EQ(Play(1), "a* | a( a. a) logged lost a~");
    EXPECT_THROW(Begin(make_shared<Machine>(Then("x", Do("a"), "x"), std::vector{Then("x", Do("b"), "x")})),
                 Engine::ArgumentException);
}

TEST_F(GraphTest, OnlyALoopingStateKeepsTestingAfterItsActionEnded)
{
    for (const bool loop : {false, true})
    {
        // Returning false keeps the machine in its state, so the trace shows just when each
        // condition is asked.
        const auto test = [&](const char* name) { return [this, name] { return Actor->Note(name), false; }; };
        const State::Transitions ways = {make_shared<When>("x", true, test("late?")),
                                         make_shared<When>("x", false, test("any?"))};
        Begin(make_shared<Machine>(make_shared<State>("s", loop, Do("a", 2), ways)));
        // "any?" has no exit time and is asked from the first frame on, while "late?" waits for
        // the action to end. In the third frame only the looping state asks again, and even there
        // "a" is not entered anew.
        EXPECT_EQ(Play(3), std::string("a* | a( a. any? | a. a) late? any? |") + (loop ? " late? any?" : ""));
        // Disabling the agent disposes its action for good: "a~" comes before "off", and enabling
        // brings back only the agent.
        Runtime.SetAgentEnable(Id, false);
        Runtime.SetAgentEnable(Id, true);
        EXPECT_EQ(Take(), "a~ off on");
    }
}

TEST_F(GraphTest, AVisitorReachesLeavesButNoCompositeOrFinishedTrack)
{
    Begin(SoldierBrain());
    Play(4);
    std::string visited;
    Runtime.Broadcast<Leaf<>>([&](Leaf<>* leaf) { visited += leaf->Name + ' '; });
    Runtime.SendMessage<Sequence>(Id, [&](Sequence*) { visited += "sequence"; });
    // After four frames both tracks of the attack have finished, so "swing" and "hit" are missing.
    // The other leaves are visited whether they are running or not.
    EXPECT_EQ(visited, "east west nap ");
    Runtime.Dispose();
    EXPECT_EQ(Play(1), "|");
    EXPECT_EQ(Engine::RunningTaskCount(), 0u);
}

TEST_F(GraphTest, ALoopCountsUpAndStopsAtABreak)
{
    // A step of 0 or less runs neither the body nor the exit, so even 99 is missing. In the last
    // case 100 + INT32_MAX does not fit an int, and the loop must end there and not wrap round.
    const std::tuple<int, int, int, std::string> cases[] = {
        {0, 3, 2, "0 2 99"}, {3, 3, 1, "99"},        {0, 3, 0, ""},
        {0, 3, -1, ""},      {5, 20, 1, "5 6 7 99"}, {100, INT32_MAX, INT32_MAX, "100 99"}};
    for (const auto& [first, last, step, said] : cases)
    {
        Begin(make_shared<Flow>([first, last, step](Flow& flow, const ControlOutputPtr& start) {
            For& loop = flow.Loop(start, first, last, step);
            auto& say = flow.Say(loop.Body(), -1);
            Flow::Connect(say.Input(), loop.Index());
            If& check = flow.After<If>(say.Exit());
            // The number is noted before the condition is looked at, so 7 is still said. The break
            // then leads to the loop's exit, which says 99.
            Flow::Connect(check.Condition(),
                          flow.Add<GetValue<bool>>([&loop] { return loop.Index()->Value() == 7; }).Output());
            flow.After<Break>(check.TrueExit());
            flow.Say(loop.Exit(), 99);
        }));
        // With no action to wait for, the flow runs to its end inside Begin; only the callback
        // waits for the next frame.
        EXPECT_EQ(Take(), said);
        EXPECT_EQ(Play(1), "| won");
    }
}

TEST_F(GraphTest, ABranchEndsAtAFailedActionOrAnUnknownCaseAndAThrowingOneNever)
{
    const auto flow = [] {
        return make_shared<Flow>([](Flow& flow, const ControlOutputPtr& start) {
            // The indices are -1, 0, 1 and 2, but there are only cases 0 and 1. An index without a
            // case ends its round and the loop goes on.
            For& loop = flow.Loop(start, -1, 3, 1);
            Switch& choice = flow.After<Switch>(loop.Body());
            Flow::Connect(choice.Value(), loop.Index());
            // Cases are numbered in the order they are added, so this one is 0 and must stay ahead
            // of the next line. Its action fails, hence the 0 is not said.
            flow.Say(flow.After<Action>(choice.AddCase(), Do("a", 1, Status::Failure)).Exit(), 0);
            flow.Say(choice.AddCase(), 1);
        });
    };
    Begin(flow());
    EXPECT_EQ(Play(2), "a* | a( a. a) | 1 won a~");

    // The exception leaves the flow without a result: neither "won" nor "lost" follows, and the
    // message goes to the engine's error log and not to the Unit.
    At("1", [] { throw IOException("setter"); });
    Begin(flow());
    EXPECT_EQ(Play(3), "a* | a( a. a) | 1 |");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("setter")));
}

TEST_F(GraphTest, AHundredThousandRoundsDoNotGrowTheStack)
{
    int rounds = 0;
    Begin(make_shared<Flow>([&](Flow& flow, const ControlOutputPtr& start) {
        // The rounds all run within one Begin, so a loop that called itself for each round would
        // pile up 100,000 nested calls.
        flow.After<SetValue<int>>(flow.Loop(start, 0, 100'000, 1).Body(), [&](int) { ++rounds; });
    }));
    EXPECT_EQ(rounds, 100'000);
}

} // namespace
