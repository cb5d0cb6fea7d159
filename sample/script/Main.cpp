#include "sample/script/Feature.h"
#include "sample/ui/LocalData.h"

// The class that the app enters and leaves the game through.

namespace Sample
{
namespace
{

using namespace Engine;

/// Entered in this order, and left in the same.
const Feature* const k_Features[] = {
    &k_Banner, &k_Battle, &k_Pages, &k_Online, &k_Services, &k_Console,
};

std::int32_t s_Entries = 0;

Task<> Enter(Task<> (*Feature::*step)())
{
    for (const Feature* feature : k_Features)
    {
        if (feature->*step)
            co_await (feature->*step)();
    }
}

void Exit(void (*Feature::*step)())
{
    for (const Feature* feature : k_Features)
    {
        if (feature->*step)
            (feature->*step)();
    }
}

Task<> BeforeEnter()
{
    return Enter(&Feature::BeforeEnter);
}

Task<> AfterEnter()
{
    co_await Enter(&Feature::AfterEnter);
    ++s_Entries;
}

/// What the features keep locally and could not store yet is stored as the game is left, since a quit may follow.
void BeforeExit()
{
    Exit(&Feature::BeforeExit);
    LocalData::StoreWaiting();
}

void AfterExit()
{
    Exit(&Feature::AfterExit);
}

/// How often the game has been entered in full.
std::int32_t Entries()
{
    return s_Entries;
}

} // namespace
} // namespace Sample

void TqRegisterScriptModule(Engine::ScriptModule& module)
{
    using namespace Sample;
    module.AddType("Sample.Main")
        .Add("BeforeEnter", BeforeEnter)
        .Add("AfterEnter", AfterEnter)
        .Add("BeforeExit", BeforeExit)
        .Add("AfterExit", AfterExit)
        .Add("Entries", Entries);
    for (const Feature* feature : k_Features)
    {
        if (feature->Register)
            feature->Register(module);
    }
}
