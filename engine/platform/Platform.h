#pragma once

#include "engine/core/Delegate.h"

#include <vector>

/// What the operating system says about itself and does on request.
namespace Engine::Platform
{

/// A description such as "Linux 6.1.0 aarch64". A desktop can pretend to be a phone.
[[nodiscard]] const std::string& OperatingSystem();
void SetOperatingSystem(std::string description);

/// The maker's name for the machine, or "Unknown".
[[nodiscard]] std::string DeviceModel();

/// "n/a" where the system gives an application none, as on a desktop.
[[nodiscard]] std::string DeviceUniqueIdentifier();
[[nodiscard]] std::int32_t SystemMemoryMegabytes();

enum class Reachability
{
    NotReachable,
    MobileData,
    LocalNetwork
};

[[nodiscard]] Reachability NetworkReachability();

/// The first IPv4 address of this machine's own name; empty when it has none. A failed look-up is an IOException.
[[nodiscard]] std::string LocalAddress();

struct NetworkInterface
{
    std::string Name;
    bool IsUp = false;
    std::vector<std::byte> HardwareAddress;
};

/// In the system's order.
[[nodiscard]] std::vector<NetworkInterface> NetworkInterfaces();

/// Hands the URL to the system's opener, or to the one set here. No shell sees it.
void OpenUrl(const std::string& url);
void SetUrlOpener(Action<const std::string&> opener);

/// For the runtime: stops pretending.
void Reset();

} // namespace Engine::Platform
