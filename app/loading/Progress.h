#pragma once

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"

namespace TqGame::AOT
{

/// The loading screen's label and bar. The bar runs toward the step's target, may pass it by the step's own progress,
/// and never moves backwards.
class Progress final : public Engine::Component
{
public:
    /// What the bar still has to go to the target.
    [[nodiscard]] float DiplayProgressLeft() const { return std::max(m_Target - m_Value, 0.0f); }

    /// Also drops the side text.
    void SetTips(std::string tips);
    void SetExternStr(std::string externStr) { m_Extern = std::move(externStr); }

    /// Both are clamped to 0 to 1. A new target begins without progress of its own.
    void SetProgress(float progress);
    void SetTarget(float target);

    void Read(const Engine::Field& field) override;

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// In full bars a second.
    [[nodiscard]] float Speed() const;
    void ShowLabel() const;

    Engine::Handle<Engine::Label> m_Label;
    Engine::Handle<Engine::Image> m_Fill;
    std::string m_Tips;
    std::string m_Extern;
    float m_Value = 0;
    float m_Target = 0;
    float m_CurProgress = 0;
    float m_FillLength = 813;          ///< The width of the full bar.
    float m_ProgressNearValue = 0.05f; ///< The distance below which the bar slows down.
    float m_ProgressNearRatio = 50;
    float m_MaxProgressRatio = 1.5f;
};

} // namespace TqGame::AOT
