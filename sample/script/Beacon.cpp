/*
 * Animates a flame with a state machine that follows the beacon's Wanted signal. Start creates an
 * agent and gives it a Watch, whose states each pair an action with Wants transitions. The actions
 * draw through Show, while a transition that sees its signal notes the state in the trace.
 * Transitions and machine hold the beacon weakly, so they do not keep it alive.
 */
#include "sample/script/Beacon.h"

#include "app/core/App.h"
#include "app/managers/flow/ActionBase.h"
#include "app/managers/flow/Composites.h"
#include "app/managers/flow/FlowManager.h"

#include <numbers>

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Flow;
using std::make_shared;
using Signal = Beacon::Signal;

constexpr Color k_Ember{0.55f, 0.18f, 0.08f, 1};
constexpr Color k_Flame{0.96f, 0.52f, 0.12f, 1};
constexpr Color k_Blaze{1.0f, 0.83f, 0.35f, 1};
constexpr float k_EmberHeight = 8;
constexpr float k_FlameHeight = 28;
constexpr float k_BlazeHeight = 40;

/// Glows at the foot of the tower, and never ends by itself.
struct Smoulder final : ActionBase<Beacon>
{
    void OnEnter() override { Actor()->Show(k_EmberHeight, k_Ember); }
    bool OnUpdate(float /*deltaTime*/) override { return false; }
};

/// Moves the flame from one look to another over some seconds.
struct Grow final : ActionBase<Beacon>
{
    Grow(float seconds, float fromHeight, float toHeight, Color from, Color to)
        : Seconds(seconds), FromHeight(fromHeight), ToHeight(toHeight), From(from), To(to)
    {
    }

    void OnEnter() override { Elapsed = 0; }

    bool OnUpdate(float deltaTime) override
    {
        // Capped so that the last step lands exactly on the target: over 0.25 seconds in steps of
        // 0.1, part is 0.4, 0.8 and then 1. Seconds must be above zero, as it divides.
        Elapsed = std::min(Elapsed + deltaTime, Seconds);
        const float part = Elapsed / Seconds;
        Actor()->Show(std::lerp(FromHeight, ToHeight, part), glm::mix(From, To, part));
        return Elapsed >= Seconds;
    }

    float Seconds, FromHeight, ToHeight;
    Color From, To;
    float Elapsed = 0;
};

/// Burns on, a little higher and lower with the wind.
struct Flicker final : ActionBase<Beacon>
{
    void OnEnter() override { Elapsed = 0; }

    bool OnUpdate(float deltaTime) override
    {
        constexpr float k_PerSecond = 1.5f;
        Elapsed += deltaTime;
        const float wave = std::sin(Elapsed * k_PerSecond * 2 * std::numbers::pi_v<float>);
        // The wave runs from -1 to 1, so the height stays between 34 and 40. The flame is k_Blaze
        // at its lowest and k_Flame at its highest.
        Actor()->Show(k_BlazeHeight - 3 + 3 * wave, glm::mix(k_Blaze, k_Flame, 0.5f + 0.5f * wave));
        return false;
    }

    float Elapsed = 0;
};

/// The fire catches: the flame rises while its colour warms, a little behind.
struct Kindle final : TimelineBase
{
    std::vector<std::shared_ptr<Track>> CreateAllTrack() override
    {
        return {make_shared<Track>(0, make_shared<Grow>(0.6f, k_EmberHeight, k_FlameHeight, k_Ember, k_Ember)),
                make_shared<Track>(0.3f, make_shared<Grow>(0.6f, k_FlameHeight, k_FlameHeight, k_Ember, k_Flame))};
    }
};

/// It flares up once, and then burns.
struct Burn final : SequenceBase
{
    std::vector<std::shared_ptr<IActionBase>> CreateActions() override
    {
        // Begins with the height and colour that Kindle ends on. Flicker never finishes, so
        // burning lasts until a transition leaves the state.
        return {make_shared<Grow>(0.25f, k_FlameHeight, k_BlazeHeight, k_Flame, k_Blaze), make_shared<Flicker>()};
    }
};

/// Fires when the beacon is wanted in that state; it marks the state as it is entered.
struct Wants final : TransitionBase
{
    Wants(std::string target, std::weak_ptr<Beacon> beacon, Signal signal)
        : TransitionBase(std::move(target), false), Lamp(std::move(beacon)), Wanted(signal)
    {
    }

    // A true result also writes to the trace, so calling this merely to peek would add an entry. A
    // beacon that is gone never fires.
    bool Check() override
    {
        const std::shared_ptr<Beacon> lamp = Lamp.lock();
        if (!lamp || lamp->Wanted != Wanted)
            return false;
        lamp->Note(DitState());
        return true;
    }

    std::weak_ptr<Beacon> Lamp;
    Signal Wanted;
};

// Wanted holds one signal at a time, so with different signals in the pairs at most one transition
// applies.
std::shared_ptr<State> MakeState(const std::string& name, std::shared_ptr<IActionBase> action,
                                 const std::weak_ptr<Beacon>& beacon, std::vector<std::pair<std::string, Signal>> ways)
{
    State::Transitions transitions;
    for (auto& [target, signal] : ways)
        transitions.push_back(make_shared<Wants>(std::move(target), beacon, signal));
    return make_shared<State>(name, true, std::move(action), std::move(transitions));
}

struct Watch final : StateMachineBase
{
    // Passes on the parameter because Lamp is not yet set while the base class is built. No state
    // lists its own signal, so it stays put until Wanted changes. If Asked turns to Lit between
    // two checks, "dark" goes straight to "burn".
    explicit Watch(const std::weak_ptr<Beacon>& beacon)
        : StateMachineBase("dark", MakeState("dark", make_shared<Smoulder>(), beacon,
                                             {{"kindle", Signal::Asked}, {"burn", Signal::Lit}})),
          Lamp(beacon)
    {
    }

    std::vector<std::shared_ptr<State>> CreateAllState() override
    {
        return {MakeState("kindle", make_shared<Kindle>(), Lamp, {{"burn", Signal::Lit}, {"dark", Signal::Dark}}),
                MakeState("burn", make_shared<Burn>(), Lamp, {{"kindle", Signal::Asked}, {"dark", Signal::Dark}})};
    }

    std::weak_ptr<Beacon> Lamp;
};

TqGame::AOT::Flow::FlowManager& Flows()
{
    return Deref(TqGame::AOT::App::Flow(), "flow manager");
}

} // namespace

Beacon::Beacon(Handle<SceneObject> panel)
{
    SceneObject& flame = Deref(Deref(panel, "beacon").GetTransform().Find("Card/Tower/Flame"), "flame").Owner();
    m_Shape = flame.GetComponent<RectTransform>();
    m_Paint = flame.GetComponent<Image>();
}

void Beacon::Start()
{
    // A second Start would otherwise leave two agents driving one flame.
    Stop();
    // Needs a beacon that a shared_ptr already owns; otherwise this throws.
    const std::shared_ptr<Beacon> self = shared_from_this();
    // The first state is not reached through a Wants, so it is noted by hand.
    m_Trace = "dark";
    m_Agent = Flows().CreateAgent(self);
    Flows().DoAction(*m_Agent, make_shared<Watch>(self));
}

void Beacon::Stop()
{
    // Emptying m_Agent as the id is taken makes a repeated Stop harmless.
    if (m_Agent && TqGame::AOT::App::Flow())
        Flows().RemoveAgent(*std::exchange(m_Agent, std::nullopt));
}

void Beacon::Show(float height, Color color) const
{
    if (!m_Shape || !m_Paint)
        return;
    // The width grows with the height: 14 at 8 pixels, 22 at 40.
    m_Shape->SetSizeDelta({12 + height / 4, height});
    m_Paint->SetColor(color);
}

} // namespace Sample
