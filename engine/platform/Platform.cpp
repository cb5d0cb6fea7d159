/*
 * Answers questions about the machine through Linux interfaces and hands URLs to an opener. The
 * system's description and the opener are shared state that setters replace and Reset clears.
 * Reachability is judged from the list that NetworkInterfaces builds, by names and flags alone,
 * without sending anything.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/Quality.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <sys/utsname.h>
#include <unistd.h>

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
    // Asks the system only while no description is kept, so setting an empty one brings the real
    // one back. The plus signs turn the char arrays into pointers.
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
    // PCs have the first file, device-tree machines the second. A missing or empty file makes
    // getline fail, and the next is tried.
    for (const char* file : {"/sys/devices/virtual/dmi/id/product_name", "/sys/firmware/devicetree/base/model"})
    {
        if (std::string name; std::getline(std::ifstream(file), name))
            return name.c_str(); // a device tree's texts end in a zero byte
    }
    return "Unknown";
}

std::string DeviceUniqueIdentifier()
{
    return "n/a";
}

std::int32_t SystemMemoryMegabytes()
{
    // The product is taken before the shift: 2097152 pages of 4096 bytes are 8 GiB, which gives
    // 8192.
    return static_cast<std::int32_t>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

Reachability NetworkReachability()
{
    Reachability best = Reachability::NotReachable;
    for (const NetworkInterface& device : NetworkInterfaces())
    {
        const bool isMobile = device.Name.starts_with("rmnet") || device.Name.starts_with("ww");
        // Loopback is up without any network, so it does not count. The maximum relies on the
        // order of the enumerators: a local network outranks mobile data.
        if (device.IsUp && device.Name != "lo")
            best = std::max(best, isMobile ? Reachability::MobileData : Reachability::LocalNetwork);
    }
    return best;
}

std::string LocalAddress()
{
    std::array<char, NI_MAXHOST> name{};
    const addrinfo hints{.ai_family = AF_INET};
    addrinfo* first = nullptr;
    // One byte less than the buffer keeps a zero at the end even when the name is cut. The same
    // buffer later takes the numeric address.
    const int error =
        gethostname(name.data(), name.size() - 1) == 0 ? getaddrinfo(name.data(), nullptr, &hints, &first) : EAI_SYSTEM;
    // Other errors, such as a name that nobody knows, mean that there is no address and give an
    // empty text.
    if (error == EAI_SYSTEM || error == EAI_MEMORY)
        throw IOException(Format("Cannot look up this machine's address: {0}", gai_strerror(error)));

    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(error == 0 ? first : nullptr, freeaddrinfo);
    const bool found =
        list && getnameinfo(list->ai_addr, list->ai_addrlen, name.data(), name.size(), nullptr, 0, NI_NUMERICHOST) == 0;
    return found ? name.data() : "";
}

std::vector<NetworkInterface> NetworkInterfaces()
{
    ifaddrs* first = nullptr;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(getifaddrs(&first) == 0 ? first : nullptr, freeifaddrs);

    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next)
    {
        // An interface is listed once per address family, and some entries have no address. The
        // AF_PACKET entry is the one with the hardware address.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // The length may exceed the array, which holds 8 bytes; Ethernet uses 6 of them.
        const auto address =
            std::as_bytes(std::span(link.sll_addr, std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr)));
        interfaces.push_back(
            {entry->ifa_name, (entry->ifa_flags & IFF_RUNNING) != 0, {address.begin(), address.end()}});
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
    Quality::Reset();
    s_OperatingSystem.clear();
    s_UrlOpener = nullptr;
}

} // namespace Engine::Platform
