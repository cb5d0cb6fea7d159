/*
 * Moves a bar smoothly toward a goal that the setters change at any time. They never touch the
 * shown value; Update alone advances it, then redraws the label and resizes the fill.
 */
#include "app/loading/Progress.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

const ComponentRegistration<Progress> k_Progress;

constexpr float k_CrawlSpeed = 0.05f;

/// Also for 0 of 0, which is no number.
float AsShare(float value)
{
    return value > 0 ? std::min(value, 1.0f) : 0;
}

} // namespace

void Progress::SetTips(std::string tips)
{
    m_Tips = std::move(tips);
    m_Extern.clear();
    ShowLabel();
}

void Progress::SetProgress(float progress)
{
    m_CurProgress = AsShare(progress);
}

void Progress::SetTarget(float target)
{
    m_CurProgress = 0;
    m_Target = AsShare(target);
}

void Progress::Read(const Field& field)
{
    ReadValue(field["label"], m_Label);
    ReadValue(field["fill"], m_Fill);
    field.Read("nearValue", m_ProgressNearValue);
    field.Read("nearRatio", m_ProgressNearRatio);
    field.Read("maxRatio", m_MaxProgressRatio);
}

void Progress::Start()
{
    // Measured before Update first resizes the fill; afterwards its width is only the filled part.
    m_FillLength = m_Fill->GetRect().Size().x;
}

void Progress::Update()
{
    // Target 0.3 with progress 0.2 gives a cap of 0.5. If a new step brings the cap below the
    // shown value, the bar stands still until the cap has caught up.
    if (const float cap = AsShare(m_Target + m_CurProgress); m_Value <= cap)
        m_Value = std::min(m_Value + Time::Delta() * Speed(), cap);
    ShowLabel();
    m_Fill->GetRect().SetSize(Axis::Horizontal, m_Value * m_FillLength);
}

void Progress::OnDisable()
{
    m_Tips.clear();
    m_Value = 0;
    m_Target = 0;
    if (m_Label)
        m_Label->SetText("");
    if (m_Fill)
    {
        m_Fill->SetFillAmount(0);
        m_Fill->GetRect().SetSize(Axis::Horizontal, 0);
    }
}

float Progress::Speed() const
{
    const float left = DiplayProgressLeft();
    const float ratio = left > m_ProgressNearValue ? left + 1 : 1 - (m_ProgressNearValue - left) * m_ProgressNearRatio;
    return std::max(std::min(ratio, m_MaxProgressRatio), k_CrawlSpeed);
}

void Progress::ShowLabel() const
{
    m_Label->SetText(Format("{0}: {1:P0}  {2}", m_Tips, m_Value, m_Extern));
}

} // namespace TqGame::AOT
