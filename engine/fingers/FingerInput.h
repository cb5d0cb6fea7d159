#pragma once

#include "engine/core/Signal.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <span>

namespace Engine
{

/// A touch, or the mouse while its left button is held. It is listed up to and including the frame it is lifted in.
struct Finger
{
    [[nodiscard]] Vector2 SwipeDelta() const { return Position - StartPosition; }
    [[nodiscard]] bool IsOverGui() const;

    std::int64_t Id = 0;
    float Age = 0; ///< Real seconds since it went down.
    bool Set = false;
    bool LastSet = false;

    /// Which tap of a quick series this press is, from 1. Once lifted it is 0 unless it was a tap.
    std::int32_t TapCount = 0;
    bool Swipe = false;       ///< Lifted beyond the swipe threshold within the tap time.
    bool AlreadyDrag = false; ///< Has been beyond the swipe threshold.
    bool StartedOverGui = false;
    Vector2 StartPosition{};
    Vector2 LastPosition{};
    Vector2 Position{};
};

using FingerPtr = std::shared_ptr<Finger>;

/// The spread of the fingers about their centre, over that of the last frame. 1 when there was none.
[[nodiscard]] float PinchScale(std::span<const FingerPtr> fingers);

/// How far they have turned about their centre since the last frame, counter-clockwise.
[[nodiscard]] float TwistDegrees(std::span<const FingerPtr> fingers);

/// Follows the fingers from frame to frame. For each in turn it raises Swiped, Down, Updated and Up, as far as they
/// apply, and then Gesture once for all. A hovering mouse is no finger.
class FingerInput final : public Component
{
public:
    /// In the order they went down.
    [[nodiscard]] std::span<const FingerPtr> Fingers() const { return m_Fingers; }

    /// Turns pixels into the unit of the swipe threshold.
    [[nodiscard]] float ScalingFactor() const;

    void Read(const Field& field) override;

    float TapThreshold = 0.2f; ///< Seconds: the longest tap, and the longest pause between the taps of a series.
    float SwipeThreshold = 100;
    std::int32_t ReferenceDpi = 200;

    Signal<const FingerPtr&> Swiped;
    Signal<const FingerPtr&> Down;
    Signal<const FingerPtr&> Updated;
    Signal<const FingerPtr&> Up;
    Signal<std::span<const FingerPtr>> Gesture;

private:
    void Update() override;

    void Poll();
    void Report(std::int64_t id, Vector2 position, bool down);
    void Lift(Finger& finger);
    [[nodiscard]] bool IsBeyondThreshold(Vector2 distance) const;

    std::vector<FingerPtr> m_Fingers;
    std::int32_t m_Taps = 0; ///< In the series so far.
    double m_LastTapTime = 0;
};

} // namespace Engine
