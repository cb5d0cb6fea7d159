#pragma once

#include "app/core/ManagerBase.h"
#include "engine/core/Handle.h"

namespace TqGame::AOT::Debugger
{

class Debugger;
class LogViewer;

/// The switch of the developer tools on the device: the in-game log viewer and the console's collapsed button. It
/// takes over a viewer that a scene already holds, makes what is missing when it is first switched on, and from then on
/// only shows and hides them. What it makes is kept across scene loads, so the tools stay from the boot to the game.
class DebugManager final : public ManagerBase
{
public:
    void SetEnable(bool enable);

    /// Null while there is none.
    [[nodiscard]] Engine::Handle<LogViewer> Viewer() const { return m_LogViewer; }

    /// The console this switch made; null while it made none, as when a scene places one of its own.
    [[nodiscard]] Engine::Handle<Debugger> Console() const { return m_Console; }

protected:
    void OnCreate() override;
    void OnEnter() override {}

private:
    void SwitchConsole(bool enable);

    Engine::Handle<LogViewer> m_LogViewer;
    Engine::Handle<Debugger> m_Console;
};

} // namespace TqGame::AOT::Debugger
