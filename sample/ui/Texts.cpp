#include "sample/ui/Texts.h"

#include "app/core/App.h"
#include "app/core/AppLanguage.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/config/ConfigManager.h"
#include "app/managers/ui/UIManager.h"
#include "engine/assets/Field.h"

namespace Sample::Texts
{

using namespace Engine;
using namespace TqGame::AOT;

namespace
{

/// The languages that have a table, in the order of the switch. Any other tag reads the first.
constexpr std::array<std::string_view, 2> k_Tags{"zh", "en"};

struct TextTable final : Engine::Asset
{
    TextTable() : Engine::Asset(TypeOf<TextTable>()) {}

    static std::shared_ptr<TextTable> Read(const Field& field)
    {
        auto table = std::make_shared<TextTable>();
        for (const auto& [id, text] : field.Members())
            table->ById[id] = text.As<std::string>();
        return table;
    }

    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    StringMap<std::string> ById;
};

std::size_t IndexOf(std::string_view tag)
{
    const auto found = std::ranges::find(k_Tags, tag);
    return found == k_Tags.end() ? 0 : static_cast<std::size_t>(found - k_Tags.begin());
}

std::string TableOf(std::size_t index)
{
    return "texts/" + std::string(k_Tags[index]);
}

TqGame::AOT::Asset::AssetManager& Assets()
{
    return Deref(App::Asset(), "asset manager");
}

/// The tables' language file, once the game has loaded its tables. It comes before the switch, so that a text worded
/// from it changes in the same frame as the others.
Task<> FetchLanguageFile(std::string tag)
{
    ConfigManager* const tables = App::Config();
    if (tables == nullptr || tables->ConfigPath().empty())
        co_return;
    const Task<std::string> fetch = tables->LoadLanguage(std::move(tag));
    co_await fetch;
}

} // namespace

std::optional<std::string> Find(const std::string& id)
{
    const auto table = Assets().LoadAsset<TextTable>(TableOf(IndexOf(AppLanguage::Tag())));
    return table && table->ById.contains(id) ? std::optional(table->ById.at(id)) : std::nullopt;
}

Task<> Preload()
{
    const auto loading = Assets().LoadAssetAsync<TextTable>(TableOf(IndexOf(AppLanguage::Tag())));
    co_await loading;
}

Task<> SwitchLanguage()
{
    const std::size_t next = (IndexOf(AppLanguage::Tag()) + 1) % k_Tags.size();
    const auto loading = Assets().LoadAssetAsync<TextTable>(TableOf(next));
    if (!co_await loading)
        co_return;
    const Task<> fetch = FetchLanguageFile(std::string(k_Tags[next]));
    co_await fetch;
    AppLanguage::SetTag(std::string(k_Tags[next]));
    if (App::UI())
        App::UI()->Localize();
    Changed().Raise();
}

Signal<>& Changed()
{
    static Signal<> s_Changed;
    return s_Changed;
}

} // namespace Sample::Texts
