#include "app/core/AppConfig.h"
#include "app/debug/DebugPanel.h"
#include "app/debug/Debugger.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "sample/script/Feature.h"

// The developer console and one GM command. Both stay hidden until a developer asks for them, or until the debug
// switch of config.ini shows the developer tools: then the GM panel's small button is there from the game's start.

namespace Sample
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Debugger;

Handle<SceneObject> s_Console;
std::shared_ptr<IHackerEntity> s_Greet;
std::int32_t s_Greetings = 0;

void Greet()
{
    ++s_Greetings;
    Log::Info("GM: 你好, greeting {0}", s_Greetings);
}

/// Places the console in the scene, unless the debug switch already shows one, and shows the GM panel.
void Show()
{
    if (!s_Console && !Debugger::Instance())
    {
        s_Console = SceneObject::Create("Console");
        s_Console->AddComponent<Debugger>();
    }
    DebugPanel::Instance().Owner().SetActive(true);
}

void Hide()
{
    if (s_Console)
        s_Console->Destroy();
    if (const Handle<DebugPanel> panel = DebugPanel::Existing())
        panel->Close();
}

std::int32_t Greetings()
{
    return s_Greetings;
}

Task<> RegisterCommand()
{
    DebugPanel& panel = DebugPanel::Instance();
    s_Greet = std::make_shared<ButtonHackerEntity>("Sample", "问候 Greet", Action<>(&Greet));
    panel.Add(s_Greet);
    if (!TqGame::AOT::AppConfig::EnableDebug())
        panel.Close();
    return {};
}

void RemoveCommand()
{
    if (const Handle<DebugPanel> panel = DebugPanel::Existing())
        panel->Remove(std::exchange(s_Greet, nullptr));
}

void Register(ScriptModule& module)
{
    module.AddType("Sample.Console").Add("Show", Show).Add("Hide", Hide).Add("Greetings", Greetings);
}

} // namespace

const Feature k_Console = {.Register = Register, .AfterEnter = RegisterCommand, .BeforeExit = RemoveCommand};

} // namespace Sample
