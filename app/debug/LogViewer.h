#pragma once

#include "app/debug/LogDebuggerItem.h"
#include "engine/gui/GuiComponent.h"

namespace TqGame::AOT::Debugger
{

/// The engine log on the device: a window along the bottom of the screen with the console's log page in it. It keeps
/// lines from the moment it wakes, whether or not it is shown; activating its object shows it. When the screen changes
/// size, it goes back along the bottom of the new one.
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
    void LayOutForScreen();

    std::shared_ptr<LogDebuggerItem> m_Page;
    Engine::Rect m_Bounds{};
    Engine::Int2 m_LaidOutFor{};        ///< The screen's size, in pixels, when it last laid itself out.
    Engine::Vector2 m_ScrollPosition{}; ///< Of the page, which scrolls where the window cannot hold it.
};

} // namespace TqGame::AOT::Debugger
