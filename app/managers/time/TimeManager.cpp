/*
 * The engine's scale is 0 while m_Paused holds, and m_TimeScale keeps the scale to go back to, so
 * OnEnter must not read the engine then.
 */
#include "app/managers/time/TimeManager.h"

#include "engine/core/Time.h"

namespace TqGame::AOT::TqTime
{

void TimeManager::OnEnter()
{
    if (m_Paused)
        return;
    if (const float scale = Engine::Time::Scale(); scale != m_TimeScale)
    {
        m_TimeScale = scale;
        Engine::Time::SetScale(scale);
    }
}

void TimeManager::SetTimeScale(float timeScale)
{
    if (timeScale == m_TimeScale)
        return;
    m_TimeScale = timeScale;
    Engine::Time::SetScale(timeScale);
}

void TimeManager::Pause()
{
    if (!m_Paused)
    {
        Engine::Time::SetScale(0);
        m_Paused = true;
    }
    ++m_Depth;
}

void TimeManager::Resume()
{
    if (!m_Paused)
        return;
    // After two Pause calls, the first Resume leaves 1 and stays paused; the second restores the
    // scale.
    if (--m_Depth == 0)
    {
        Engine::Time::SetScale(m_TimeScale);
        m_Paused = false;
    }
}

} // namespace TqGame::AOT::TqTime
