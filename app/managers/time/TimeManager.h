#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::TqTime
{

/// Keeps the game's time scale and a counted pause: the engine runs at the scale until as many Resume calls as
/// Pause calls have come. Its state outlives a restart; only OnEnter takes the engine's scale again.
class TimeManager final : public ManagerBase
{
public:
    /// Reaches the engine at once, also during a pause; the pause's end applies it again.
    void SetTimeScale(float timeScale);
    void Pause();

    /// Ignored without a pause.
    void Resume();

    [[nodiscard]] float TimeScale() const { return m_TimeScale; }
    [[nodiscard]] bool Paused() const { return m_Paused; }
    [[nodiscard]] std::int32_t Depth() const { return m_Depth; }

private:
    /// During a pause the engine's scale is the pause's 0, which is not the scale to run at afterwards.
    void OnEnter() override;

    bool m_Paused = false;
    std::int32_t m_Depth = 0;
    float m_TimeScale = 0; ///< To run at when not paused.
};

} // namespace TqGame::AOT::TqTime
