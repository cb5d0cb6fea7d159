/*
 * Holds the settings, quit request and pause state of a run in static variables, which keep their
 * values until Reset.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace Engine::Application
{
namespace
{

ApplicationSettings s_Settings;
std::optional<int> s_QuitRequest;
bool s_Paused = false;
Signal<bool> s_PauseChanged;

} // namespace

ApplicationSettings& Settings()
{
    return s_Settings;
}

void Quit(int exitCode)
{
    s_QuitRequest = s_QuitRequest.value_or(exitCode);
}

std::optional<int> QuitRequest()
{
    return s_QuitRequest;
}

bool IsPaused()
{
    return s_Paused;
}

void SetPaused(bool paused)
{
    // The new state is stored before the listeners run, so IsPaused already agrees with what they
    // are told. Setting the same state again notifies nobody.
    if (std::exchange(s_Paused, paused) != paused)
        s_PauseChanged.ForEach([&](const Action<bool>& listener) { Log::Guard([&] { listener(paused); }); });
}

Signal<bool>& PauseChanged()
{
    return s_PauseChanged;
}

void Reset()
{
    s_Settings = {};
    s_QuitRequest.reset();
    s_Paused = false;
    s_PauseChanged.Clear();
}

} // namespace Engine::Application
