/*
 * Opens the SDL video system, a window and an OpenGL ES context, and registers the result as the
 * one current device. Rendering goes into a screen target of its own, which Present copies to the
 * window, or merely flushes when off-screen. PollEvents turns window events into changes of Screen
 * and Application before listeners hear of them. The constructor's steps depend on their order,
 * and Video undoes them when one fails.
 */
#include "engine/graphics/GraphicsDevice.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/Screen.h"

#include <GLES3/gl32.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace Engine
{
namespace
{

// Not owned. It is set as the constructor's last step, so a device that fails to open is never
// visible through Exists or Current.
GraphicsDevice* s_Current = nullptr;

// Adds SDL's latest error text, so it has to follow the failed SDL call directly.
void Require(bool succeeded, std::string_view what)
{
    if (!succeeded)
        throw NotSupportedException(Format("Cannot open {0}: {1}", what, SDL_GetError()));
}

/// Mesa leaks its caches each time it is unloaded, so it stays for the life of the process.
void PinDriver()
{
    std::vector<std::string> libraries;
    const auto collect = [](dl_phdr_info* library, std::size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        // 0 keeps the walk over the loaded libraries going.
        return 0;
    };
    dl_iterate_phdr(collect, &libraries);
    for (const std::string& library : libraries)
    {
        // RTLD_NOLOAD finds only what is already loaded, and RTLD_NODELETE makes it stay, so the
        // returned handle is not needed.
        if (library.ends_with("_dri.so") || library.find("libEGL") != std::string::npos)
            dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

GLint Limit(GLenum name)
{
    // A query that fails leaves the 0 in place, which CheckLimits then reports as too little.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

/// What the built-in shaders count on.
void CheckLimits()
{
    struct Need
    {
        GLenum Name;
        GLint Least;
        const char* What;
    };
    // The 11 vertex attributes are locations 0 to 10, of which the instance matrix takes the last
    // four.
    constexpr Need k_Needs[] = {
        {GL_MAX_COMPUTE_SHADER_STORAGE_BLOCKS, 6, "storage blocks in a compute shader"},
        {GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS, 8, "storage buffer bindings"},
        {GL_MAX_COMPUTE_IMAGE_UNIFORMS, 2, "images in a compute shader"},
        {GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS, 128, "threads in a compute group"},
        {GL_MAX_COMPUTE_SHARED_MEMORY_SIZE, 16384, "bytes of shared compute memory"},
        {GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 3, "textures in a vertex shader"},
        {GL_MAX_VERTEX_ATTRIBS, 11, "vertex attributes"},
    };
    for (const auto& [name, least, what] : k_Needs)
    {
        if (Limit(name) < least)
            throw NotSupportedException(Format("The device offers {0} {1}; {2} are needed.", Limit(name), what, least));
    }
}

void SetUpContext()
{
    glEnable(GL_DEBUG_OUTPUT);
    // Runs the callback inside the GL call that failed, so a breakpoint there shows the caller on
    // the stack.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(
        [](GLenum source, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void*) {
            // Drivers also send hints and performance notes through this callback; those are
            // dropped.
            if (source == GL_DEBUG_SOURCE_API && type == GL_DEBUG_TYPE_ERROR)
                Log::Error("OpenGL: {0}", message);
        },
        nullptr);

    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    // Rows of pixels are packed without padding. Under the default of 4, a row of 5 one-byte
    // pixels would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

} // namespace

/// Closes whatever was opened, also when a later step of opening fails.
struct GraphicsDevice::Video
{
    // Goes backwards through the opening steps, as the context belongs to the window. A null
    // member marks a step that was not reached.
    ~Video()
    {
        if (Context != nullptr)
            SDL_GL_DeleteContext(Context);
        if (Window != nullptr)
            SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
};

GraphicsDevice::GraphicsDevice(const std::string& title, bool offscreen)
    : m_Offscreen(offscreen), m_Video(std::make_unique<Video>())
{
    // SDL chooses its video driver during initialization, so the hint has to be there before.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "the display");

    // These attributes apply to windows and contexts created afterwards, so they must precede
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    // Off-screen the window only carries the context; the screen target has the real size.
    const Int2 size = offscreen ? Int2(1) : Screen::Size();
    m_Video->Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    Require(m_Video->Window != nullptr, "an OpenGL ES window");
    m_Video->Context = SDL_GL_CreateContext(m_Video->Window);
    Require(m_Video->Context != nullptr, "an OpenGL ES 3.2 context");

    // The driver is loaded once a context exists. Pinning comes before CheckLimits, which may
    // throw and so close the context again.
    PinDriver();
    CheckLimits();
    SetUpContext();
    ReadWindowSize();
    m_White = std::make_shared<Texture>(Bitmap{Int2(1), {Color32(255)}});
    m_White->SetName("White");
    GlObject::OnDeviceChanged(true);
    s_Current = this;
}

// After this body the members go in reverse order, so the white texture and the screen target are
// released before m_Video closes the context.
GraphicsDevice::~GraphicsDevice()
{
    s_Current = nullptr;
    GlObject::OnDeviceChanged(false);
}

bool GraphicsDevice::Exists()
{
    return s_Current != nullptr;
}

GraphicsDevice& GraphicsDevice::Current()
{
    if (s_Current == nullptr)
        throw InvalidOperationException("The runtime was started without graphics.");
    return *s_Current;
}

RenderTarget& GraphicsDevice::ScreenTarget()
{
    // The size is compared on each call, and a change replaces the target. Don't keep the returned
    // reference across a resize.
    if (!m_Screen || m_Screen->Size() != Screen::Size())
    {
        m_Screen = std::make_shared<RenderTarget>(Screen::Size());
        m_Screen->SetName("Screen");
    }
    return *m_Screen;
}

std::int32_t GraphicsDevice::MaxComputeGroupSize() const
{
    return Limit(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS);
}

void GraphicsDevice::Finish()
{
    glFinish();
}

void GraphicsDevice::PollEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event) != 0;)
    {
        // Comes before the listeners, so on a resize they already find the new Screen size.
        HandleEvent(event);
        Log::Guard([&] { m_EventReceived.Raise(event); });
    }
}

void GraphicsDevice::Present()
{
    if (m_Offscreen)
    {
        // There is no window to show, but the queued commands should still get under way.
        glFlush();
        return;
    }

    const Int2 size = Screen::Size();
    ScreenTarget().Activate();
    // Only the drawing side moves to the window, so the blit still reads from the screen target.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const ApplicationSettings& settings = Application::Settings();
    // Compared in each Present, so a changed setting takes effect with the next frame, and the
    // driver is only called when the values differ.
    if (SDL_GL_GetSwapInterval() != settings.VSyncCount)
        SDL_GL_SetSwapInterval(settings.VSyncCount);
    settings.KeepScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    SDL_GL_SwapWindow(m_Video->Window);
}

void GraphicsDevice::HandleEvent(const SDL_Event& event)
{
    // The window member of the union holds data only for window events. Others get NONE, which
    // matches no branch below.
    const int windowEvent = event.type == SDL_WINDOWEVENT ? event.window.event : int{SDL_WINDOWEVENT_NONE};
    if (event.type == SDL_QUIT)
        Application::Quit();
    else if (windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED)
        ReadWindowSize();
    else if (event.type == SDL_APP_WILLENTERBACKGROUND || windowEvent == SDL_WINDOWEVENT_MINIMIZED)
        Application::SetPaused(true);
    else if (event.type == SDL_APP_DIDENTERFOREGROUND || windowEvent == SDL_WINDOWEVENT_RESTORED ||
             windowEvent == SDL_WINDOWEVENT_MAXIMIZED)
        Application::SetPaused(false);
}

void GraphicsDevice::ReadWindowSize()
{
    // The window is 1 by 1 here and must not overwrite the size that Screen was given.
    if (m_Offscreen)
        return;
    Int2 size{};
    // Gives pixels, which can outnumber the window's own units on a high-density display.
    SDL_GL_GetDrawableSize(m_Video->Window, &size.x, &size.y);
    Screen::SetSize(size);
    // When SDL cannot tell the density, the earlier value stays.
    if (float dpi = 0; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_Video->Window), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
}

} // namespace Engine
