#include "engine/scripts/ScriptModule.h"
#include "engine/tasks/Task.h"

// The script that is packaged with the application. The game itself came with version 2.

namespace
{

Engine::Task<> Enter()
{
    throw Engine::NotSupportedException("This release has no game yet: it needs the update.");
}

void Exit() {}

} // namespace

void TqRegisterScriptModule(Engine::ScriptModule& module)
{
    module.AddType("Sample.Main")
        .Add("BeforeEnter", Enter)
        .Add("AfterEnter", Enter)
        .Add("BeforeExit", Exit)
        .Add("AfterExit", Exit);
}
