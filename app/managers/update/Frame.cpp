#include "app/managers/update/Frame.h"

#include "engine/core/Log.h"

#include <limits>

namespace TqGame::AOT::Update
{

using namespace Engine;

Frame::Frame(std::int32_t frameRate)
    : m_Interval(frameRate > 0 ? 1.0f / static_cast<float>(frameRate) : std::numeric_limits<float>::infinity())
{
    if (frameRate < 0)
        throw ArgumentOutOfRangeException("A frame rate cannot be negative.");
}

void Frame::Tick(float deltaTime, const Action<float>& update)
{
    m_Delta += m_Scale * deltaTime;
    if (m_Delta < m_Interval)
        return;
    if (update)
        Log::Guard([&] { update(m_Delta); });
    m_Delta = 0;
}

void Frame::FixedTick(float deltaTime, const Action<float>& update)
{
    for (m_Delta += deltaTime; m_Delta >= m_Interval; m_Delta -= m_Interval)
    {
        if (update)
            update(m_Interval);
    }
}

bool Frame::Tick(float deltaTime)
{
    m_Delta += m_Scale * deltaTime;
    if (m_Delta < m_Interval)
        return false;
    m_DeltaTime = std::exchange(m_Delta, 0.0f);
    return true;
}

bool Frame::FixedTick(float deltaTime)
{
    m_Delta += deltaTime;
    if (m_Delta < m_Interval)
        return false;
    m_Delta -= m_Interval;
    m_DeltaTime = m_Interval;
    return true;
}

} // namespace TqGame::AOT::Update
