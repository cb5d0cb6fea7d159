#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace Engine::Platform
{
namespace
{

std::string s_OperatingSystem;
Action<const std::string&> s_UrlOpener;

} // namespace

const std::string& OperatingSystem()
{
    if (utsname system{}; s_OperatingSystem.empty() && uname(&system) == 0)
        s_OperatingSystem = Format("{0} {1} {2}", +system.sysname, +system.release, +system.machine);
    return s_OperatingSystem;
}

void SetOperatingSystem(std::string description)
{
    s_OperatingSystem = std::move(description);
}

void OpenUrl(const std::string& url)
{
    if (s_UrlOpener)
        s_UrlOpener(url);
    else if (url.starts_with('-')) // the system's opener is a program, which would take it for an option
        Log::Warning("'{0}' is no URL.", url);
    else if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("Cannot open '{0}': {1}", url, SDL_GetError());
}

void SetUrlOpener(Action<const std::string&> opener)
{
    s_UrlOpener = std::move(opener);
}

void Reset()
{
    s_OperatingSystem.clear();
    s_UrlOpener = nullptr;
}

} // namespace Engine::Platform
