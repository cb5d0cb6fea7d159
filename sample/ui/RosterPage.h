#pragma once

#include "sample/ui/Page.h"
#include "ui/UIList.h"

namespace Sample
{

/// A thousand companies in a virtual list, of which one can be selected and found again.
class RosterPanel final : public SubPanel
{
public:
    static constexpr UIComponentAttribute k_Attribute{2};

private:
    void InitializeComponents(const UIComponents& parts) override;

    void OnRowClicked(UIBase& row) const;
    void LocateSelection() const;

    std::shared_ptr<TqGame::UI::UIList> m_List;
    std::shared_ptr<UILabel> m_Selection;
};

class RosterPage final : public Page<RosterPanel>
{
};

} // namespace Sample
