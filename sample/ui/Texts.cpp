#include "sample/ui/Texts.h"

#include "app/core/App.h"
#include "app/managers/asset/AssetManager.h"
#include "engine/assets/Field.h"

namespace Sample::Texts
{

using namespace Engine;
using TqGame::AOT::App;

namespace
{

constexpr std::array k_Languages{"texts/zh", "texts/en"};

struct TextTable final : Asset
{
    TextTable() : Asset(TypeOf<TextTable>()) {}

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

std::size_t s_Language = 0;

} // namespace

std::optional<std::string> Find(const std::string& id)
{
    const auto table = Deref(App::Asset(), "asset manager").LoadAsset<TextTable>(k_Languages[s_Language]);
    return table && table->ById.contains(id) ? std::optional(table->ById.at(id)) : std::nullopt;
}

Task<> Preload()
{
    const auto loading = Deref(App::Asset(), "asset manager").LoadAssetAsync<TextTable>(k_Languages[s_Language]);
    co_await loading;
}

Task<> SwitchLanguage()
{
    const std::size_t next = (s_Language + 1) % k_Languages.size();
    const auto loading = Deref(App::Asset(), "asset manager").LoadAssetAsync<TextTable>(k_Languages[next]);
    if (co_await loading)
        s_Language = next;
}

} // namespace Sample::Texts
