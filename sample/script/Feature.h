#pragma once

#include "engine/scripts/ScriptModule.h"
#include "engine/tasks/Task.h"

namespace Sample
{

/// One part of the game, as the entry methods see it. Any of the members may be left out.
struct Feature
{
    /// Names what the tour may call.
    void (*Register)(Engine::ScriptModule& module) = nullptr;

    Engine::Task<> (*BeforeEnter)() = nullptr;
    Engine::Task<> (*AfterEnter)() = nullptr;

    /// Also called after a boot that failed before the feature was entered.
    void (*BeforeExit)() = nullptr;
    void (*AfterExit)() = nullptr;
};

extern const Feature k_Banner;
extern const Feature k_Battle;
extern const Feature k_Console;
extern const Feature k_Pages;
extern const Feature k_Online;
extern const Feature k_Services;

} // namespace Sample
