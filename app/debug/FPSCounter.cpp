#include "app/debug/FPSCounter.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT
{

using namespace Engine;

namespace
{

const ComponentRegistration<FPSCounter> k_FPSCounter;

} // namespace

void FPSCounter::Read(const Field& field)
{
    field.Read("fpsTxt", fpsTxt);
}

void FPSCounter::Awake()
{
    Owner().SetActive(false);
}

void FPSCounter::Update()
{
    ++m_FrameCount;
    // Real time: the time scale does not change how fast the frames come.
    m_Dt += Time::UnscaledDelta();
    if (m_Dt <= k_UpdateRate)
        return;
    // The frames counted took all of m_Dt, so the measurement starts afresh rather than carrying time over.
    m_Fps = static_cast<float>(m_FrameCount) / m_Dt;
    m_FrameCount = 0;
    m_Dt = 0;
    if (Label* label = fpsTxt.Get())
        label->SetText(Format("{0:F1}", m_Fps));
}

} // namespace TqGame::AOT
