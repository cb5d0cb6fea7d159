#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/utsname.h>

#include <fstream>
#include <span>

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

std::string DeviceModel()
{
    for (const char* file : {"/sys/devices/virtual/dmi/id/product_name", "/sys/firmware/devicetree/base/model"})
    {
        if (std::string name; std::getline(std::ifstream(file), name))
            return name.c_str(); // a device tree's texts end in a zero byte
    }
    return "Unknown";
}

std::vector<NetworkInterface> NetworkInterfaces()
{
    ifaddrs* first = nullptr;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(getifaddrs(&first) == 0 ? first : nullptr, freeifaddrs);

    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        const auto address =
            std::as_bytes(std::span(link.sll_addr, std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr)));
        interfaces.push_back({(entry->ifa_flags & IFF_RUNNING) != 0, {address.begin(), address.end()}});
    }
    return interfaces;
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
