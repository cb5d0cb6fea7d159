/*
 * Wraps a page's content in a scroll view and aligns its title and value rows.
 */
#include "app/debug/DebuggerDrawItem.h"

#include "engine/gui/Gui.h"

namespace TqGame::AOT::Debugger
{

using namespace Engine;

void ScrollableDebuggerDrawItem::Draw()
{
    // Stored back so that the page is still where it was scrolled to on the next pass.
    m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition);
    OnDrawScrollable();
    Gui::EndScrollView();
}

void ScrollableDebuggerDrawItem::DrawItem(std::string_view title, std::string_view content)
{
    Gui::BeginHorizontal();
    Gui::Label(title, Gui::Width(k_TitleWidth));
    Gui::Label(content);
    Gui::EndHorizontal();
}

} // namespace TqGame::AOT::Debugger
