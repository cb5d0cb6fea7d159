/*
 * Shows the companies as rows of a list and keeps a label in step with the row last clicked. The
 * grid asks the handles set here for its height, for the place of a row and for its content, all
 * by index, so nothing is stored per company. A click writes the selection label, and the locate
 * button scrolls to the grid's selected index.
 */
#include "sample/ui/RosterPage.h"

namespace Sample
{

using namespace Engine;
using namespace TqGame::UI;

namespace
{

constexpr std::int32_t k_Companies = 1000;
constexpr std::int32_t k_FullStrength = 500;
constexpr float k_RowHeight = 64;
constexpr float k_Gap = 8;
constexpr float k_LocateSeconds = 0.3f;

// A gap stands before the first row and after each: row 0 starts at 8, row 1 at 80. Given the row
// count, it is the height of the whole content, closing gap included.
float InsetOf(std::int32_t row)
{
    return k_Gap + static_cast<float>(row) * (k_RowHeight + k_Gap);
}

void RenderRow(std::int32_t index, UIBase& row)
{
    const auto part = [&](std::string_view name) { return std::static_pointer_cast<UILabel>(row.GetChild(name)); };
    // The product is taken before the remainder, so index 3 gives 411 % 400 = 11 and 489 soldiers.
    // The result stays within 101 to 500.
    const std::int32_t soldiers = k_FullStrength - index * 137 % 400;
    part("title")->Localize("ui_company", index + 1);
    part("soldiers")->Localize("ui_soldiers", soldiers);
    row.GetChild<UIImage>()->SetFillAmount(static_cast<float>(soldiers) / k_FullStrength);
}

} // namespace

void RosterPanel::InitializeComponents(const UIComponents& parts)
{
    SubPanel::InitializeComponents(parts);
    m_List = parts.Get<UIList>("list");
    m_Selection = parts.Get<UILabel>("selection");
    m_Selection->Localize("ui_nothing_selected");
    parts.Get<UIButton>("locate")->onClick->Add({this, &RosterPanel::LocateSelection});

    UIGrid& grid = *m_List->grid();
    grid.calculateLayoutInputVerticalHandle = [](RectTransform&, std::int32_t count) { return InsetOf(count); };
    grid.setLayoutHorizontalHandle = [&grid](std::int32_t, ItemWrapper& slot) {
        slot.SetInsetAndSizeFromParentEdge(Edge::Left, k_Gap, grid.rectTransform()->Size().x - 2 * k_Gap);
    };
    grid.setLayoutVerticalHandle = [](std::int32_t index, ItemWrapper& slot) {
        slot.SetInsetAndSizeFromParentEdge(Edge::Top, InsetOf(index), k_RowHeight);
    };
    grid.itemRenderer = RenderRow;
    grid.onItemClick = {this, &RosterPanel::OnRowClicked};
    grid.SetCount(k_Companies);
}

void RosterPanel::OnRowClicked(UIBase& row) const
{
    m_Selection->Localize("ui_selected", m_List->grid()->GetIndexByItem(row) + 1);
}

void RosterPanel::LocateSelection() const
{
    // With nothing selected a negative index becomes 0, the first row.
    m_List->LocateItem(std::max(m_List->grid()->SelectedIndex(), 0), Vector2(0.5f), k_LocateSeconds);
}

} // namespace Sample
