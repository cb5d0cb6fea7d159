/*
 * Ties the interface to the game's entry: Configure gives it the camera tagged "UICamera"
 * beforehand, Interface::Open follows once entered, and scripts reach Interface::Walk through
 * "Sample.Pages".
 */
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "sample/script/Feature.h"
#include "sample/ui/Interface.h"

namespace Sample
{
namespace
{

using namespace Engine;

void Register(ScriptModule& module)
{
    module.AddType("Sample.Pages").Add("Walk", Interface::Walk);
}

Task<> Configure()
{
    Interface::Configure(SceneObject::FindWithTag("UICamera")->GetComponent<Camera>());
    return {};
}

} // namespace

const Feature k_Pages = {.Register = Register, .BeforeEnter = Configure, .AfterEnter = Interface::Open};

} // namespace Sample
