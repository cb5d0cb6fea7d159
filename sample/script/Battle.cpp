/*
 * Makes a battle tour callable from scripts as "Sample.Battle": Play hands its two callbacks to a
 * temporary BattleTour and runs it.
 */
#include "sample/battle/BattleTour.h"
#include "sample/script/Feature.h"

namespace Sample
{
namespace
{

using namespace Engine;

void Play(Action<float> step, Action<const std::string&> save)
{
    BattleTour(std::move(step), std::move(save)).Play();
}

} // namespace

const Feature k_Battle = {.Register = [](ScriptModule& module) { module.AddType("Sample.Battle").Add("Play", Play); }};

} // namespace Sample
