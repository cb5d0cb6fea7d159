#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/math/Math.h"

#include <filesystem>
#include <memory>

namespace Engine
{

class GraphicsDevice;

enum class Display
{
    None, ///< Everything runs but nothing is drawn.
    Offscreen,
    Window
};

struct RuntimeOptions
{
    Display Output = Display::None;
    Int2 ScreenSize{1280, 720};
    std::string Title;
    std::filesystem::path DataFolder;
    bool ManualClock = false; ///< Real time, too, moves only by the steps' deltas.
};

/// Brings the host layer up, turns the frames, and takes everything down in order when it ends. One at a time; the
/// thread that makes it is the main thread.
class Runtime
{
public:
    explicit Runtime(const RuntimeOptions& options = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Tells the components that the application quits, unloads the scenes and cancels what is still waiting.
    ~Runtime();

    /// One frame, `delta` seconds after the last. No exception from a callback leaves it.
    void Step(float delta);

    /// Steps at the target frame rate until the application quits, and returns its exit code.
    int Run();

private:
    void RunOwnWork(Phase phase);

    std::unique_ptr<GraphicsDevice> m_Device;
    bool m_Stepping = false;
};

} // namespace Engine
