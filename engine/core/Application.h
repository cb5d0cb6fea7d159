#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine
{

/// What a game may tell the runtime about the way it wants to run.
struct ApplicationSettings
{
    std::int32_t TargetFrameRate = -1;  ///< Frames a second; 0 or less is uncapped.
    bool RunInBackground = false;       ///< Keep stepping while the application is paused.
    std::filesystem::path DataFolder;   ///< Writable, and kept between runs.
    std::filesystem::path PackagedRoot; ///< The folder or ZIP archive of the files that ship with it.
    std::string Version;
    std::int32_t VSyncCount = 1; ///< Refreshes of the display for each frame; 0 does not wait for it.
    bool KeepScreenAwake = false;
    bool LogShaderCompilation = false;
};

namespace Application
{

#ifdef __ANDROID__
inline constexpr bool k_IsMobilePlatform = true;
#else
inline constexpr bool k_IsMobilePlatform = false;
#endif

[[nodiscard]] ApplicationSettings& Settings();

/// Ends the loop after this frame. The first exit code wins.
void Quit(int exitCode = 0);

/// The exit code, once Quit has been called.
[[nodiscard]] std::optional<int> QuitRequest();

/// Paused means sent to the background or minimised.
[[nodiscard]] bool IsPaused();
void SetPaused(bool paused);
[[nodiscard]] Signal<bool>& PauseChanged();

/// For the runtime: forgets the last run.
void Reset();

} // namespace Application
} // namespace Engine
