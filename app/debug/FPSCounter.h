#pragma once

#include "engine/canvas/Label.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace TqGame::AOT
{

/// Writes the measured frame rate, with one decimal, into a label about once a second. It deactivates its object as it
/// wakes: whoever wants the figure activates it.
class FPSCounter final : public Engine::Component
{
public:
    static constexpr float k_UpdateRate = 1; ///< Seconds of real time per measurement.

    Engine::Handle<Engine::Label> fpsTxt;

    /// The last measurement; 0 before the first.
    [[nodiscard]] float Fps() const { return m_Fps; }

    void Read(const Engine::Field& field) override;

protected:
    void Awake() override;
    void Update() override;

private:
    int m_FrameCount = 0;
    float m_Dt = 0;
    float m_Fps = 0;
};

} // namespace TqGame::AOT
