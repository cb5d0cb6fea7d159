#pragma once

#include "sample/ui/Page.h"
#include "ui/UIGrid.h"

namespace Sample
{

/// The commander's card and the main menu.
class HomePanel final : public UIBase
{
public:
    static constexpr UIComponentAttribute k_Attribute{1};

    /// Appends a button to the menu, captioned with the text of that id.
    void AddButton(const std::string& textId, Engine::Action<> onClick);

    /// Shows the count on the button with that id. 0 hides the badge.
    void SetBadge(const std::string& textId, std::int32_t count) const;

    /// None shows the commander as nameless.
    void SetCommander(const std::optional<std::string>& name) const
    {
        if (name)
            m_Commander->Localize("ui_commander", *name);
        else
            m_Commander->Localize("ui_nameless");
    }
    [[nodiscard]] UILabel& Notice() const { return *m_Notice; }

private:
    void InitializeComponents(const UIComponents& parts) override;

    std::shared_ptr<TqGame::UI::UIGrid> m_Menu;
    std::shared_ptr<UILabel> m_Commander;
    std::shared_ptr<UILabel> m_Notice;
    Engine::StringMap<std::shared_ptr<UIButton>> m_Buttons;
};

class HomePage final : public Page<HomePanel>
{
    Engine::Task<std::shared_ptr<UIBase>> OnInit() override;
    void OnDispose() override;

    /// The commander's name as it is kept, also when a read of the file has changed it while the page is open.
    void ShowName();
    Engine::Task<> AskForName();
    void Rename(const std::string& name);
};

} // namespace Sample
