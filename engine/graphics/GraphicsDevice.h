#pragma once

#include "engine/core/Signal.h"
#include "engine/graphics/Texture.h"

union SDL_Event;

namespace Engine
{

/// The window, or an off-screen stand-in for it, and its OpenGL ES 3.2 context. Every frame is drawn into the screen
/// target, so both kinds render alike. Each GL error is written to the log as an error, from the call that made it.
class GraphicsDevice
{
public:
    /// A NotSupportedException says in one line what the machine lacks.
    GraphicsDevice(const std::string& title, bool offscreen);
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    ~GraphicsDevice();

    [[nodiscard]] static bool Exists();

    /// An InvalidOperationException when there is none.
    [[nodiscard]] static GraphicsDevice& Current();

    /// As large as the screen; a new one after each resize.
    [[nodiscard]] RenderTarget& ScreenTarget();
    [[nodiscard]] Texture& WhiteTexture() const { return *m_White; }

    /// The most threads that one group of a compute kernel may have.
    [[nodiscard]] std::int32_t MaxComputeGroupSize() const;

    /// Waits until the device has done all that it was given.
    void Finish();

    /// Handles closing, resizing and pausing, and hands every event on to the listeners.
    void PollEvents();
    [[nodiscard]] Signal<const SDL_Event&>& EventReceived() { return m_EventReceived; }

    /// Shows the screen target in the window.
    void Present();

private:
    struct Video;

    void HandleEvent(const SDL_Event& event);
    void ReadWindowSize();

    bool m_Offscreen;
    std::unique_ptr<Video> m_Video;
    std::shared_ptr<RenderTarget> m_Screen;
    std::shared_ptr<Texture> m_White;
    Signal<const SDL_Event&> m_EventReceived;
};

} // namespace Engine
