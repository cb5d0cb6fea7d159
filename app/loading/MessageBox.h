/*
 * Ties the box's labels and its two buttons to an answer that can be awaited. Callers set the
 * texts and then await Show.
 */
#pragma once

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"

namespace TqGame::AOT
{

/// The boot's yes-or-no box. Only its two buttons close it.
class MessageBox final : public Engine::Component
{
public:
    void SetTitle(std::string_view title) const { m_Title->SetText(title); }
    void SetContent(std::string_view content, std::string_view confrim, std::string_view cancel) const;

    /// True for confirm.
    Engine::Task<bool> Show();

    void Read(const Engine::Field& field) override;

private:
    void Awake() override;
    void OnDestroy() override;

    void Confirm() { Answer(true); }
    void Cancel() { Answer(false); }
    void Answer(bool confirm);

    // Read fills these handles. The setters and Awake use them without a test, so Read has to come
    // first.
    Engine::Handle<Engine::Label> m_Title;
    Engine::Handle<Engine::Label> m_Content;
    Engine::Handle<Engine::Button> m_ConfirmBtn;
    Engine::Handle<Engine::Label> m_ConfrimLabel;
    Engine::Handle<Engine::Button> m_CancelBtn;
    Engine::Handle<Engine::Label> m_CancelLabel;
    // Written by Answer, and returned by Show once the box is hidden.
    bool m_Confirm = false;
};

} // namespace TqGame::AOT
