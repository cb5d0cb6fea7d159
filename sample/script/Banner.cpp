#include "app/core/App.h"
#include "app/core/AppLanguage.h"
#include "app/managers/config/ConfigManager.h"
#include "app/managers/scene/SceneManager.h"
#include "app/updater/AppUtility.h"
#include "engine/canvas/Label.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/io/File.h"
#include "sample/script/Feature.h"
#include "sample/ui/Texts.h"

// A line in the corner that shows what the hosts delivered: a scene of the content package, whose label carries the
// content's version, a table and the language file, which words the line.

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT;

struct Line
{
    Handle<Label> Text;
    std::string Version; ///< As the package's scene gave it.
    TaskOwner Tasks;
};

std::optional<Line> s_Line;

Task<> LoadTables()
{
    return App::Config()->Load(AppUtility::GetConfigRemoteURL(), "default", AppLanguage::Tag());
}

std::string Describe(const std::string& version, const std::filesystem::path& languageFile)
{
    const std::filesystem::path tables = std::filesystem::path(App::Config()->ConfigPath()).parent_path();
    const auto kinds = std::ranges::count(File::ReadText(tables / "army/units.csv"), '\n');
    return Format(Trim(File::ReadText(languageFile)), version, kinds);
}

/// Brings the language file of the new language and words the line with it.
Task<> Reword()
{
    const Task<std::string> fetch = App::Config()->LoadLanguage(AppLanguage::Tag());
    const std::string languageFile = co_await fetch;
    if (s_Line && s_Line->Text)
        s_Line->Text->SetText(Describe(s_Line->Version, languageFile));
}

void OnLanguageChanged()
{
    if (s_Line)
        s_Line->Tasks.Own(Reword()).Forget();
}

Task<> Show()
{
    const auto load = App::Scene()->AppendScene<TqGame::AOT::Scene::PackageScene>("banner/banner");
    co_await load;
    Line& line = s_Line.emplace();
    line.Text = SceneObject::Find("Banner/Text")->GetComponent<Label>();
    line.Version = line.Text->Text();
    line.Text->SetText(Describe(line.Version, App::Config()->DefaultLanguagePath()));
    Texts::Changed().Add(&OnLanguageChanged);
}

void Hide()
{
    Texts::Changed().Remove(&OnLanguageChanged);
    if (s_Line)
        s_Line->Tasks.CancelTasks();
    s_Line.reset();
}

} // namespace

const Feature k_Banner = {.BeforeEnter = LoadTables, .AfterEnter = Show, .BeforeExit = Hide};

} // namespace Sample
