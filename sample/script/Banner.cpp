#include "app/core/App.h"
#include "app/core/AppConfig.h"
#include "app/core/Cookie.h"
#include "app/managers/config/ConfigManager.h"
#include "app/managers/scene/SceneManager.h"
#include "app/updater/AppUtility.h"
#include "engine/canvas/Label.h"
#include "sample/script/Feature.h"

// A line in the corner that shows what the hosts delivered: a scene of the content package, a table and a language.

namespace Sample
{
namespace
{

using namespace Engine;
using TqGame::AOT::App;
using TqGame::AOT::AppConfig;

Task<> LoadTables()
{
    using namespace TqGame::AOT;
    return App::Config()->Load(AppUtility::GetConfigRemoteURL(), "default",
                               Cookie::GetPublic(AppConfig::LanguageCookieStr, AppConfig::Language()));
}

std::string DescribeTroops()
{
    const std::filesystem::path tables = std::filesystem::path(App::Config()->ConfigPath()).parent_path();
    const auto kinds = std::ranges::count(File::ReadText(tables / "army/units.csv"), '\n');
    return Format(Trim(File::ReadText(App::Config()->DefaultLanguagePath())), kinds);
}

Task<> Show()
{
    const auto load = App::Scene()->AppendScene<TqGame::AOT::Scene::PackageScene>("banner/banner");
    co_await load;
    Label& label = *SceneObject::Find("Banner/Text")->GetComponent<Label>();
    label.SetText(label.Text() + " · " + DescribeTroops());
}

} // namespace

const Feature k_Banner = {.BeforeEnter = LoadTables, .AfterEnter = Show};

} // namespace Sample
