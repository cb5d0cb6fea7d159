#pragma once

#include "app/core/AppStep.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

namespace TqGame::AOT
{

class MessageBox;
class Progress;

/// What the player sees while the app boots: the current step's text, a bar, and a box that asks before a download.
class Loading final : public Engine::Component
{
public:
    void Show() const;
    void Close() const;

    /// Announces a step, on the screen and to the event log. It drops the side-text source; the progress source stays.
    void SetTarget(float target, AppStep step);

    /// The source of the step's own progress, which is asked every frame.
    void SetGetter(Engine::Delegate<float()> getter) { m_PorgressGetter = std::move(getter); }

    /// The source of the side text. It is given the seconds between two questions, and asked again at once while it
    /// has nothing to say.
    void SetGetter(Engine::Delegate<std::string(float)> getter) { m_ExternStrGetter = std::move(getter); }

    /// In place of a progress source.
    void SetProgress(float progress);

    /// True for confirm.
    Engine::Task<bool> ShowMessageBox(const std::string& title, const std::string& content) const;

    /// Lets the bar catch up, announces the last step, and closes the screen.
    Engine::Task<> Complete();

    /// Shows the failure text, and leaves the screen up.
    void Error(const std::exception_ptr& ex);

    void Read(const Engine::Field& field) override;

private:
    void Update() override;

    Engine::Handle<Progress> m_Progress;
    Engine::Handle<MessageBox> m_MessageBox;
    Engine::Delegate<float()> m_PorgressGetter;
    Engine::Delegate<std::string(float)> m_ExternStrGetter;
    float m_TempTime = 0; ///< Seconds since the side text was asked for.
};

} // namespace TqGame::AOT
