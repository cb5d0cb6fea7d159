#include "app/debug/LogViewer.h"

#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/scene/Template.h"

namespace TqGame::AOT::Debugger
{

using namespace Engine;

namespace
{

const ComponentRegistration<LogViewer> k_LogViewer;

} // namespace

void LogViewer::Awake()
{
    m_Page = std::make_shared<LogDebuggerItem>();
    LayOutForScreen();
}

void LogViewer::LayOutForScreen()
{
    m_LaidOutFor = Screen::Size();
    const Vector2 screen = m_LaidOutFor;
    m_Bounds = {{0, screen.y * 0.6f}, {screen.x, screen.y * 0.4f}};
}

void LogViewer::OnGui()
{
    // A rotation or a resized window: the old bounds may lie off the new screen.
    if (Screen::Size() != m_LaidOutFor)
        LayOutForScreen();
    const std::shared_ptr<LogDebuggerItem> page = m_Page;
    Gui::BeginWindow(k_WindowId, m_Bounds, "<b>Log</b>");
    Gui::DragWindow({{0, 0}, {m_Bounds.Size.x, 18}});
    // On a low screen the list and the trace need more than the window holds: the page scrolls.
    m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition);
    page->Draw();
    Gui::EndScrollView();
    Gui::EndWindow();
}

void LogViewer::OnDestroy()
{
    if (m_Page)
        m_Page->Dispose();
}

} // namespace TqGame::AOT::Debugger
