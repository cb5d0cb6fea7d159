#pragma once

#include "app/core/ManagerBase.h"
#include "engine/core/Handle.h"

namespace TqGame::AOT::Debugger
{

class LogViewer;

/// The switch of the in-game log viewer. It takes over a viewer that a scene already holds, makes one when it is
/// first switched on, and from then on only shows and hides it.
class DebugManager final : public ManagerBase
{
public:
    void SetEnable(bool enable);

    /// Null while there is none.
    [[nodiscard]] Engine::Handle<LogViewer> Viewer() const { return m_LogViewer; }

protected:
    void OnCreate() override;
    void OnEnter() override {}

private:
    Engine::Handle<LogViewer> m_LogViewer;
};

} // namespace TqGame::AOT::Debugger
