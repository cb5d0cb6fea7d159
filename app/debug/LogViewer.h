#pragma once

#include "app/debug/LogDebuggerItem.h"
#include "engine/gui/GuiComponent.h"

namespace TqGame::AOT::Debugger
{

/// The engine log on the device: a window along the bottom of the screen with the console's log page in it. It keeps
/// lines from the moment it wakes, whether or not it is shown; activating its object shows it.
class LogViewer final : public Engine::GuiComponent
{
public:
    static constexpr int k_WindowId = 20;

    [[nodiscard]] const LogDebuggerItem* Page() const { return m_Page.get(); }

protected:
    void Awake() override;
    void OnGui() override;
    void OnDestroy() override;

private:
    std::shared_ptr<LogDebuggerItem> m_Page;
    Engine::Rect m_Bounds{};
};

} // namespace TqGame::AOT::Debugger
