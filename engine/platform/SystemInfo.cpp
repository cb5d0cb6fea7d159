/*
 * Collects facts about the processor, memory, display, audio, sensors and graphics by reading
 * /proc and /sys and by asking SDL and OpenGL. Display and window queries need SDL's video to be
 * running already and otherwise give nothing, while the audio and sensor checks start their
 * subsystem for the question if need be and stop it again. Those two kinds of check keep their
 * answers in statics; the other figures are asked for anew on each call. What cannot be read comes
 * back as an empty, zero or "Unknown" value rather than an error.
 */
#include "engine/platform/SystemInfo.h"

#include "engine/graphics/GraphicsDevice.h"

#include <GLES3/gl32.h>
#include <SDL.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace Engine::Platform
{
namespace
{

/// The first line of a small system file, or empty.
std::string ReadLine(const std::filesystem::path& file)
{
    std::string line;
    std::getline(std::ifstream(file), line);
    return line;
}

/// The value of the first "key : value" line of /proc/cpuinfo whose key is `key`.
std::string CpuInfo(std::string_view key)
{
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);)
    {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string_view name(line.data(), colon);
        // The kernel pads keys with tabs before the colon, so "model name" matches only once they
        // are cut off.
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.remove_suffix(1);
        // Skips the colon and the blank after it. The minimum covers a line that ends at its
        // colon: for "flags:" the start would be 7 in a text of 6, and substr would throw.
        if (name == key)
            return line.substr(std::min(colon + 2, line.size()));
    }
    return {};
}

/// A figure of /proc/self/status, such as "VmRSS", in bytes.
std::int64_t StatusBytes(std::string_view key)
{
    std::ifstream file("/proc/self/status");
    for (std::string line; std::getline(file, line);)
    {
        // The colon must follow at once, so a longer key with the same beginning does not match.
        // The file counts in kB: "VmRSS: 2048 kB" gives 2097152, as strtoll skips the blanks and
        // stops at the unit.
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::strtoll(line.c_str() + key.size() + 1, nullptr, 10) * 1024;
    }
    return 0;
}

std::int32_t GetInteger(GLenum name)
{
    // OpenGL writes nothing when it refuses a name, so the zero remains. QueryGraphics relies on
    // that to tell that a feature is absent.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

Processor GetProcessor()
{
    Processor processor;
    processor.Description = CpuInfo("model name");
    // Not every kernel writes "model name"; some ARM ones have "Hardware" instead. The last resort
    // is the bare architecture, such as "aarch64".
    if (processor.Description.empty())
        processor.Description = CpuInfo("Hardware");
    if (utsname system{}; processor.Description.empty() && uname(&system) == 0)
        processor.Description = system.machine;
    // Zero when the library cannot tell.
    processor.Count = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    const std::string maximum = ReadLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // This file counts in kHz, so 3600000 gives 3600. /proc/cpuinfo has MHz already, but of the
    // present moment and not the maximum.
    if (!maximum.empty())
        processor.FrequencyMhz = static_cast<std::int32_t>(std::strtoll(maximum.c_str(), nullptr, 10) / 1000);
    else if (const std::string current = CpuInfo("cpu MHz"); !current.empty())
        processor.FrequencyMhz = static_cast<std::int32_t>(std::strtod(current.c_str(), nullptr));
    return processor;
}

std::string ProductName()
{
    // The kernel keeps at most 15 characters of this name, so a longer one comes back cut.
    return ReadLine("/proc/self/comm");
}

std::string DeviceName()
{
    std::array<char, 256> name{};
    // The last byte stays zero, which ends the text even if the name was cut.
    return gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : "Unknown";
}

std::string DeviceType()
{
#ifdef __ANDROID__
    return "Handheld";
#else
    return "Desktop";
#endif
}

std::string OperatingSystemFamily()
{
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) : "Unknown";
}

std::string SystemLanguage()
{
    static const std::pair<std::string_view, std::string_view> k_Languages[] = {
        {"zh", "Chinese"}, {"en", "English"}, {"fr", "French"},     {"de", "German"},     {"ja", "Japanese"},
        {"ko", "Korean"},  {"ru", "Russian"}, {"es", "Spanish"},    {"pt", "Portuguese"}, {"it", "Italian"},
        {"ar", "Arabic"},  {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"tr", "Turkish"},
    };
    // In the order in which the C library gives them weight. An empty variable counts as unset,
    // and the first one that is set decides: with LC_ALL at "C" the answer is "Unknown", whatever
    // LANG says.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        for (const auto& [code, name] : k_Languages)
        {
            // Only the beginning is compared: "de_DE.UTF-8" fits "de".
            if (locale.starts_with(code))
                return std::string(name);
        }
        return "Unknown";
    }
    return "Unknown";
}

Battery GetBattery()
{
    std::error_code error;
    // With the error code, a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/power_supply", error))
    {
        // Chargers are listed here as well, under other types.
        if (ReadLine(entry.path() / "type") != "Battery")
            continue;
        Battery battery{ReadLine(entry.path() / "status"), std::nullopt};
        // Makes one word of "Not charging".
        std::erase(battery.Status, ' ');
        // A percentage: "87" becomes 0.87. Without the file the level stays unset.
        if (const std::string capacity = ReadLine(entry.path() / "capacity"); !capacity.empty())
            battery.Level = static_cast<float>(std::strtol(capacity.c_str(), nullptr, 10)) / 100;
        return battery;
    }
    return {std::string(k_Unavailable), std::nullopt};
}

namespace
{

/// Whether the running audio driver plays to a device: the silent and the file drivers stand in where none is, and
/// a sound server may have no output. A driver that cannot list its outputs (-1) has its default one.
bool PlaysToADevice()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::string_view(driver) != "dummy" && std::string_view(driver) != "disk" &&
           SDL_GetNumAudioDevices(0) != 0;
}

} // namespace

bool SupportsAudio()
{
    // Audio that is running is asked directly each time, and is neither started nor stopped here.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
        return PlaysToADevice();
    // Every build has drivers; whether one of them finds a device is known only by starting it, which is slow.
    static const bool s_Found = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        // Must come before the subsystem is shut down, since no driver is current afterwards.
        const bool found = PlaysToADevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return found;
    }();
    return s_Found;
}

std::optional<Resolution> CurrentResolution()
{
    SDL_DisplayMode mode{};
    // The order matters: the display is asked only when video is running. Display 0 stands for the
    // machine.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0)
        return std::nullopt;
    return Resolution{mode.w, mode.h, mode.refresh_rate};
}

std::vector<Resolution> Resolutions()
{
    std::vector<Resolution> list;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return list;
    // Negative on failure, which the loop treats as no modes.
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index)
    {
        // A virtual display may list a mode without a size, which is none.
        if (SDL_DisplayMode mode{}; SDL_GetDisplayMode(0, index, &mode) == 0 && mode.w > 0 && mode.h > 0)
            list.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return list;
}

std::optional<float> DisplayDpi()
{
    float dpi = 0;
    // A density of zero or less is taken as unknown.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        return std::nullopt;
    return dpi;
}

std::optional<std::string> DisplayOrientation()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return std::nullopt;
    switch (SDL_GetDisplayOrientation(0))
    {
    case SDL_ORIENTATION_LANDSCAPE:
        return "Landscape";
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return "LandscapeFlipped";
    case SDL_ORIENTATION_PORTRAIT:
        return "Portrait";
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return "PortraitFlipped";
    case SDL_ORIENTATION_UNKNOWN:
        break;
    }
    // A desktop's display does not turn: its shape is its orientation.
    const std::optional<Resolution> mode = CurrentResolution();
    // A square has neither orientation; 1920 x 1080 is "Landscape" and 1080 x 1920 "Portrait".
    if (!mode || mode->Width == mode->Height)
        return std::nullopt;
    return mode->Width > mode->Height ? "Landscape" : "Portrait";
}

std::optional<WindowState> GetWindowState()
{
    // SDL keeps the current window per thread, so this finds one only on the thread whose OpenGL
    // context is current.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GL_GetCurrentWindow() : nullptr;
    if (window == nullptr)
        return std::nullopt;
    const Uint32 flags = SDL_GetWindowFlags(window);
    WindowState state;
    state.FullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // The desktop flag contains the plain full-screen bit, so it is compared as a whole and tested
    // first; a test for any common bit would also accept plain full screen.
    state.Mode = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP ? "FullScreenDesktop"
                 : state.FullScreen                                                       ? "FullScreen"
                                                                                          : "Windowed";
    state.CursorVisible = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    state.Focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    // Relative mode is tested first, so a window that also grabs the mouse reports "Locked".
    state.CursorLock = SDL_GetRelativeMouseMode() == SDL_TRUE       ? "Locked"
                       : SDL_GetWindowMouseGrab(window) == SDL_TRUE ? "Confined"
                                                                    : "None";
    return state;
}

namespace
{

/// Whether any sensor of the kind is there, looked for once.
bool HasSensor(SDL_SensorType type)
{
    // True only if this call started the subsystem, so one that was in use already is left
    // running.
    const bool started = SDL_WasInit(SDL_INIT_SENSOR) == 0 && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    bool found = false;
    for (int index = 0, count = SDL_NumSensors(); index < count && !found; ++index)
        found = SDL_SensorGetDeviceType(index) == type;
    if (started)
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return found;
}

} // namespace

bool HasAccelerometer()
{
    static const bool s_Has = HasSensor(SDL_SENSOR_ACCEL);
    return s_Has;
}

bool HasGyroscope()
{
    static const bool s_Has = HasSensor(SDL_SENSOR_GYRO);
    return s_Has;
}

GraphicsFeatures QueryGraphics()
{
    GraphicsFeatures features;
    // Without a device there is no context to ask, and the defaults are returned.
    if (!GraphicsDevice::Exists())
        return features;
    // The string is null after an error, and a std::string must not be made from null.
    if (const auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR)))
        features.Vendor = vendor;
    for (int index = 0, count = GetInteger(GL_NUM_EXTENSIONS); index < count; ++index)
    {
        if (const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index))))
            features.Extensions.emplace_back(name);
    }
    // Searches the list filled above, so it can be used only after that loop. Names must match in
    // full.
    const auto has = [&](std::string_view name) {
        return std::ranges::find(features.Extensions, name) != features.Extensions.end();
    };
    features.MaxTextureSize = GetInteger(GL_MAX_TEXTURE_SIZE);
    features.MaxCubemapSize = GetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    features.Max3DTextureSize = GetInteger(GL_MAX_3D_TEXTURE_SIZE);
    features.MaxArrayLayers = GetInteger(GL_MAX_ARRAY_TEXTURE_LAYERS);
    features.MaxRenderTargets = GetInteger(GL_MAX_DRAW_BUFFERS);
    features.MaxSamples = GetInteger(GL_MAX_SAMPLES);
    features.UniformBufferOffsetAlignment = GetInteger(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT);
    // OpenGL ES 3.1 brought compute and multisampled textures, 3.2 cube map arrays and blending per target.
    features.Compute = GetInteger(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS) > 0;
    features.MultisampledTextures = GetInteger(GL_MAX_COLOR_TEXTURE_SAMPLES) > 0;
    features.CubemapArrays = true;
    features.SeparateBlending = true;
    features.MirrorOnce = has("GL_EXT_texture_mirror_clamp_to_edge");
    // A query that an older context refuses leaves an error behind; taking it here keeps it from
    // being blamed on a later call.
    std::ignore = glGetError();
    return features;
}

MemoryFigures Memory()
{
    // The function of the same name hides the type, hence the word struct. Blocks mapped on their
    // own (hblkhd) lie outside the arena figures, so they are added to both the used and the
    // reserved bytes.
    const struct mallinfo2 heap = mallinfo2();
    return {
        .ResidentBytes = StatusBytes("VmRSS"),
        .PeakResidentBytes = StatusBytes("VmHWM"),
        .VirtualBytes = StatusBytes("VmSize"),
        .HeapUsedBytes = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
        .HeapReservedBytes = static_cast<std::int64_t>(heap.arena + heap.hblkhd),
    };
}

} // namespace Engine::Platform
