#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the machine says about its processor, battery, displays, graphics driver and memory, for tools that show it.
/// A value that this kind of machine does not have reads Unavailable, never a guess.
namespace Engine::Platform
{

/// The one text that stands for a value the machine does not have, such as a compass on a desktop.
inline constexpr std::string_view k_Unavailable = "Unavailable";

struct Processor
{
    std::string Description;       ///< The maker's name of the model, or the architecture.
    std::int32_t Count = 0;        ///< Logical processors.
    std::int32_t FrequencyMhz = 0; ///< The highest, or 0 when the system does not say.
};

[[nodiscard]] Processor GetProcessor();

/// The name of the program that runs.
[[nodiscard]] std::string ProductName();

/// The machine's network name.
[[nodiscard]] std::string DeviceName();

/// "Desktop" or "Handheld".
[[nodiscard]] std::string DeviceType();

/// "Linux", "Android" and the like.
[[nodiscard]] std::string OperatingSystemFamily();

/// From the locale of the environment, such as "Chinese" or "English"; "Unknown" without one.
[[nodiscard]] std::string SystemLanguage();

struct Battery
{
    std::string Status;         ///< "Charging", "Discharging", "Full", "NotCharging" or "Unknown"; without a
                                ///< battery, k_Unavailable.
    std::optional<float> Level; ///< From 0 to 1; none without a battery.
};

[[nodiscard]] Battery GetBattery();

/// Whether the system offers a device to play sound on. While audio does not run, the answer of the first call
/// stands.
[[nodiscard]] bool SupportsAudio();

struct Resolution
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t RefreshRate = 0; ///< Hertz; 0 when unknown.
};

/// Of the first display, while the video system runs.
[[nodiscard]] std::optional<Resolution> CurrentResolution();
[[nodiscard]] std::vector<Resolution> Resolutions();

/// Dots per inch of the first display; none where the system does not say.
[[nodiscard]] std::optional<float> DisplayDpi();

/// "Landscape", "LandscapeFlipped", "Portrait" or "PortraitFlipped" for the first display: as the system reports it,
/// or, where it does not, as the display's shape shows it. None while the video system does not run.
[[nodiscard]] std::optional<std::string> DisplayOrientation();

/// How the game's window is shown.
struct WindowState
{
    bool FullScreen = false;
    std::string Mode; ///< "Windowed", "FullScreen" (the display's mode changed) or "FullScreenDesktop".
    bool CursorVisible = false;
    std::string CursorLock; ///< "None", "Confined" to the window, or "Locked" in place.
    bool Focused = false;   ///< The keyboard's input goes to it.
};

/// None while there is no window.
[[nodiscard]] std::optional<WindowState> GetWindowState();

/// Whether the system offers such a sensor. Asked once: phones do not grow sensors while a game runs.
[[nodiscard]] bool HasAccelerometer();
[[nodiscard]] bool HasGyroscope();

/// What the graphics driver can do. Zero and false without a device.
struct GraphicsFeatures
{
    std::string Vendor;
    std::int32_t MaxTextureSize = 0;
    std::int32_t MaxCubemapSize = 0;
    std::int32_t Max3DTextureSize = 0;
    std::int32_t MaxArrayLayers = 0;
    std::int32_t MaxRenderTargets = 0;
    std::int32_t MaxSamples = 0;
    std::int32_t UniformBufferOffsetAlignment = 0;
    bool Compute = false;
    bool CubemapArrays = false;
    bool MirrorOnce = false;
    bool SeparateBlending = false;
    bool MultisampledTextures = false;
    std::vector<std::string> Extensions;
};

[[nodiscard]] GraphicsFeatures QueryGraphics();

struct MemoryFigures
{
    std::int64_t ResidentBytes = 0; ///< What the process holds in memory now.
    std::int64_t PeakResidentBytes = 0;
    std::int64_t VirtualBytes = 0;      ///< What it has reserved.
    std::int64_t HeapUsedBytes = 0;     ///< Of the allocator, in use.
    std::int64_t HeapReservedBytes = 0; ///< Of the allocator, taken from the system.
};

[[nodiscard]] MemoryFigures Memory();

} // namespace Engine::Platform
