/*
 * Turns touches and the left mouse button into fingers that live from press to release, and tells
 * listeners about them each frame. Update polls the input first, so taps and swipes are settled
 * before any signal is raised. A lifted finger stays in the list for the rest of that frame, so
 * listeners still see it, and goes at the next poll. Pinch and twist are worked out from the last
 * and current positions of a group of fingers.
 */
#include "engine/fingers/FingerInput.h"

#include "engine/canvas/Pointers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<FingerInput> k_FingerInput;

// The mouse goes through the same Report as touches, so it needs an id that no touch is expected
// to have.
constexpr std::int64_t k_MouseId = std::numeric_limits<std::int64_t>::min();

/// Calls `visit(last, now)` with each finger's offset from the centre of all.
template <typename Visit>
void ForEachOffset(std::span<const FingerPtr> fingers, Visit visit)
{
    Vector2 last(0);
    Vector2 now(0);
    for (const FingerPtr& finger : fingers)
    {
        last += finger->LastPosition / static_cast<float>(fingers.size());
        now += finger->Position / static_cast<float>(fingers.size());
    }
    for (const FingerPtr& finger : fingers)
        visit(finger->LastPosition - last, finger->Position - now);
}

template <typename Arg>
void RaiseGuarded(const Signal<Arg>& signal, std::type_identity_t<Arg> arg)
{
    // Each listener has a guard of its own, so one that throws does not keep the signal from the
    // others.
    signal.ForEach([&](const Action<Arg>& listener) { Log::Guard([&] { listener(arg); }); });
}

} // namespace

bool Finger::IsOverGui() const
{
    return Pointers::IsOver(Position);
}

// The ratio of the summed distances from the centre. Two fingers that go from 100 to 150 apart
// give (75 + 75) / (50 + 50) = 1.5. A single finger has no spread, and gives 1.
float PinchScale(std::span<const FingerPtr> fingers)
{
    Vector2 spreads(0);
    ForEachOffset(fingers, [&](Vector2 last, Vector2 now) { spreads += Vector2(glm::length(last), glm::length(now)); });
    return spreads.x > 0 ? spreads.y / spreads.x : 1;
}

// Averages the signed angle each finger has turned about the centre; turning from the x axis
// towards the y axis is positive. Two fingers that each make a quarter turn that way add 45
// degrees apiece, which gives 90.
float TwistDegrees(std::span<const FingerPtr> fingers)
{
    float radians = 0;
    ForEachOffset(fingers, [&](Vector2 last, Vector2 now) {
        radians +=
            std::atan2(last.x * now.y - last.y * now.x, glm::dot(last, now)) / static_cast<float>(fingers.size());
    });
    return radians * k_RadiansToDegrees;
}

// Makes distances comparable between screens: with a reference of 200, 100 pixels at 400 dpi count
// as 50. An unknown dpi leaves them as they are.
float FingerInput::ScalingFactor() const
{
    return Screen::Dpi() > 0 ? static_cast<float>(ReferenceDpi) / Screen::Dpi() : 1;
}

void FingerInput::Read(const Field& field)
{
    field.Read("tapThreshold", TapThreshold);
    field.Read("swipeThreshold", SwipeThreshold);
    field.Read("referenceDpi", ReferenceDpi);
}

void FingerInput::Update()
{
    Poll();
    for (const FingerPtr& finger : m_Fingers)
    {
        // On its last frame a finger can raise Swiped, then Updated, then Up.
        if (finger->Swipe)
            RaiseGuarded(Swiped, finger);
        if (finger->Set && !finger->LastSet)
            RaiseGuarded(Down, finger);
        RaiseGuarded(Updated, finger);
        if (!finger->Set)
            RaiseGuarded(Up, finger);
    }
    if (!m_Fingers.empty())
        RaiseGuarded(Gesture, Fingers());
}

void FingerInput::Poll()
{
    std::erase_if(m_Fingers, [](const FingerPtr& finger) { return !finger->Set; });
    for (const FingerPtr& finger : m_Fingers)
    {
        // Whoever is not reported as down below counts as lifted, even if its touch vanished
        // without an Ended phase.
        finger->LastSet = std::exchange(finger->Set, false);
        finger->LastPosition = finger->Position;
        finger->Age += Time::UnscaledDelta();
    }

    for (const Touch& touch : Input::Touches())
        Report(touch.Id, touch.Position, touch.Phase != TouchPhase::Ended);
    Report(k_MouseId, Input::MousePosition(), Input::IsDown(MouseButton::Left));

    for (const FingerPtr& finger : m_Fingers)
    {
        if (!finger->Set)
            Lift(*finger);
    }
}

void FingerInput::Report(std::int64_t id, Vector2 position, bool down)
{
    const auto known = std::ranges::find(m_Fingers, id, &Finger::Id);
    if (known != m_Fingers.end())
    {
        Finger& finger = **known;
        finger.Set = down;
        finger.Position = position;
        // Once set it stays set, so a finger that strays too far is no tap even if it comes back.
        finger.AlreadyDrag |=
            IsBeyondThreshold(position - finger.LastPosition) || IsBeyondThreshold(finger.SwipeDelta());
    }
    else if (down)
    {
        // A press soon after a tap carries its count on: after one tap, m_Taps is 1 and this
        // finger starts at 2. After a drag or a long press, m_Taps is 0 and the count starts at 1.
        const bool continuesSeries = Time::UnscaledNow() - m_LastTapTime <= TapThreshold;
        Finger& finger = *m_Fingers.emplace_back(std::make_shared<Finger>());
        finger = {.Id = id, .Set = true, .TapCount = (continuesSeries ? m_Taps : 0) + 1};
        finger.StartPosition = finger.LastPosition = finger.Position = position;
        // Reads Position, so it has to follow the line above.
        finger.StartedOverGui = finger.IsOverGui();
    }
}

void FingerInput::Lift(Finger& finger)
{
    // A quick release is a swipe if it went far enough, and a tap if it never did. A slow one is
    // neither, and ends the series of taps.
    const bool isQuick = finger.Age <= TapThreshold;
    finger.Swipe = isQuick && IsBeyondThreshold(finger.SwipeDelta());
    if (!isQuick || finger.Swipe || finger.AlreadyDrag)
        finger.TapCount = 0;
    m_Taps = finger.TapCount;
    m_LastTapTime = Time::UnscaledNow();
}

bool FingerInput::IsBeyondThreshold(Vector2 distance) const
{
    return glm::length(distance) * ScalingFactor() > SwipeThreshold;
}

} // namespace Engine
