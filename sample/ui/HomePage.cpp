#include "sample/ui/HomePage.h"

#include "app/managers/db/DatabaseManager.h"
#include "sample/ui/ArmoryPage.h"
#include "sample/ui/BattlePage.h"
#include "sample/ui/LocalData.h"
#include "sample/ui/RenameWindow.h"
#include "sample/ui/RosterPage.h"
#include "sample/ui/Texts.h"

namespace Sample
{

using namespace Engine;
using namespace TqGame::AOT;
using namespace TqGame::UI;

namespace
{

constexpr std::int32_t k_Columns = 2;

/// The commander's name lives in the local database, so that a rename outlasts the restarts of the game and the app.
const std::vector<DB::ColumnDefine> k_Commander = {{"id", "INTEGER", true}, {"name", "TEXT"}};

bool ReadName(std::optional<std::string>& name)
{
    if (!App::DB()->CheckTable("commander", k_Commander))
        return false;
    const auto names =
        App::DB()->Query<std::string>("SELECT name FROM commander WHERE id = 1",
                                      [](const DB::RowReader& row) { return row.Get<std::string>("name"); });
    name = names->empty() ? std::nullopt : std::optional(names->front());
    return true;
}

bool WriteName(const std::string& name)
{
    if (!App::DB()->CheckTable("commander", k_Commander))
        return false;
    App::DB()->NonQuery("INSERT OR REPLACE INTO commander (id, name) VALUES (1, @name)", {{"@name", name}});
    return true;
}

/// The name as it was last read or given. It shows while the database cannot be used, so that neither a rename that
/// could not be stored nor one that was read before the database failed is lost for the rest of the run; a rename
/// that waits for the file is stored once the file is free.
LocalData::Kept<std::string> s_Name(ReadName, WriteName);

constexpr Vector2 k_ButtonSize{296, 76};
constexpr Vector2 k_ButtonPitch = k_ButtonSize + Vector2(28, 20);

template <typename TPage>
Task<> GoTo()
{
    return App::UI()->Forward<TPage>();
}

Task<> ChangeLanguage()
{
    co_await Texts::SwitchLanguage();
    App::UI()->Localize();
}

} // namespace

void HomePanel::AddButton(const std::string& textId, Action<> onClick)
{
    const auto button = std::static_pointer_cast<UIButton>(m_Menu->Add(m_Menu->Origins().front()));
    button->GetChild<UILabel>()->Localize(textId);
    button->onClick->Add(std::move(onClick));
    m_Buttons[textId] = button;
}

void HomePanel::SetBadge(const std::string& textId, std::int32_t count) const
{
    const std::shared_ptr<UIBase> badge = m_Buttons.at(textId)->GetChild("badge");
    badge->SetActive(count > 0);
    badge->SetTitle(std::to_string(count));
}

void HomePanel::InitializeComponents(const UIComponents& parts)
{
    m_Commander = parts.Get<UILabel>("commander");
    m_Notice = parts.Get<UILabel>("notice");
    m_Menu = parts.Get<UIGrid>("menu");
    m_Menu->setLayoutHorizontalHandle = [](std::int32_t index, ItemWrapper& slot) {
        const std::int32_t column = index % k_Columns;
        slot.SetInsetAndSizeFromParentEdge(Edge::Left, static_cast<float>(column) * k_ButtonPitch.x, k_ButtonSize.x);
    };
    m_Menu->setLayoutVerticalHandle = [](std::int32_t index, ItemWrapper& slot) {
        const std::int32_t row = index / k_Columns;
        slot.SetInsetAndSizeFromParentEdge(Edge::Top, static_cast<float>(row) * k_ButtonPitch.y, k_ButtonSize.y);
    };
}

Task<std::shared_ptr<UIBase>> HomePage::OnInit()
{
    co_await Page<HomePanel>::OnInit();
    m_Panel->Notice().Localize("ui_notice");
    m_Panel->AddButton("ui_battle", GoTo<BattlePage>);
    m_Panel->AddButton("ui_roster", GoTo<RosterPage>);
    m_Panel->AddButton("ui_armory", GoTo<ArmoryPage>);
    m_Panel->AddButton("ui_rename", {this, &HomePage::AskForName});
    m_Panel->AddButton("ui_language", ChangeLanguage);
    s_Name.Changed().Add({this, &HomePage::ShowName});
    s_Name.Sync();
    ShowName();
    co_return m_Panel;
}

void HomePage::OnDispose()
{
    s_Name.Changed().Remove({this, &HomePage::ShowName});
    Page<HomePanel>::OnDispose();
}

void HomePage::ShowName()
{
    m_Panel->SetCommander(s_Name.Get());
}

Task<> HomePage::AskForName()
{
    const Action<const std::string&> onRenamed(this, &HomePage::Rename);
    co_await OpenWindowModal<RenameWindow>(this, onRenamed);
}

void HomePage::Rename(const std::string& name)
{
    s_Name.Apply([name](const std::optional<std::string>&) { return std::optional(name); });
}

} // namespace Sample
