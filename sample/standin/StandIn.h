#pragma once

#include "engine/java/Java.h"
#include "engine/services/Services.h"

/// Scripted stand-ins for everything that lies outside the framework: the maker's SDK in a real Java virtual machine,
/// and the advertising, cloud and crash services.
namespace StandIn
{

/// Starts the virtual machine, once a process, and gives the game a fresh activity.
void StartJava();

/// Ends the virtual machine, once the game has ended: a stop leaves no Java thread running into the process's exit.
void StopJava();

/// The Java class that records the SDK's calls and sends its answers.
[[nodiscard]] Engine::Java::Object Transcript();

/// The calls that the SDK and the activity have had since the last time, as "method(argument, ...)".
[[nodiscard]] std::vector<std::string> TakeJavaCalls();

/// How the scripted services behave.
struct Script
{
    Engine::Cloud::DependencyStatus CloudStatus = Engine::Cloud::DependencyStatus::Available;
    std::string AdError; ///< Fails every load of an ad, unless empty.
};

void InstallServices(const Script& script = {});

/// Like the Java transcript, the services keep no more than the first this many calls between two takes, so that a
/// game that plays on for hours with nobody taking them does not grow.
constexpr std::size_t k_MaxServiceCalls = 1000;

/// The calls that those services have had since the last time, in the same form.
[[nodiscard]] std::vector<std::string> TakeServiceCalls();

} // namespace StandIn
