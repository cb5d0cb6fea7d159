#pragma once

#include "engine/core/Delegate.h"

namespace TqGame::AOT::Update
{

/// A throttle that fires `frameRate` times a second of the time it is fed.
class Frame
{
public:
    /// At 0 it never fires. A negative rate is an ArgumentOutOfRangeException.
    explicit Frame(std::int32_t frameRate);

    /// The time that the last firing of a polling tick stood for.
    [[nodiscard]] float DeltaTime() const { return m_DeltaTime; }

    /// Applies to the variable step only.
    void SetScale(float scale) { m_Scale = scale; }

    /// Fires at most once, with all the time since the last firing. What `update` throws is logged.
    void Tick(float deltaTime, const Engine::Action<float>& update);

    /// Fires once for every whole interval. What `update` throws reaches the caller, and that step stays due.
    void FixedTick(float deltaTime, const Engine::Action<float>& update);

    /// For callers that do the work themselves: true when it is due. One step a call, however many are due.
    bool Tick(float deltaTime);
    bool FixedTick(float deltaTime);

private:
    float m_Scale = 1;
    float m_Delta = 0; ///< Seconds since it last fired.
    float m_DeltaTime = 0;
    float m_Interval;
};

} // namespace TqGame::AOT::Update
