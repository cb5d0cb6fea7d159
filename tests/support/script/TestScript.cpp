#include "engine/scripts/ScriptModule.h"

/// A real script module, whose types are those that the test program registers for it.
void RegisterTestScript(Engine::ScriptModule& module);

void TqRegisterScriptModule(Engine::ScriptModule& module)
{
    RegisterTestScript(module);
}
