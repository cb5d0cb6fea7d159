/*
 * Sets the engine's global state up, turns frames and tears that state down again. Step walks the
 * phases in order; in each, RunOwnWork does the engine's part before FrameLoop runs the callbacks
 * added for that phase, and the device presents at the end. Run calls Step at the wanted rate
 * until a quit is requested. The subsystems are static, which is why s_Exists admits one Runtime
 * at a time.
 */
#include "engine/runtime/Runtime.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Pointers.h"
#include "engine/compute/CommandBuffer.h"
#include "engine/compute/Readback.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Screen.h"
#include "engine/jobs/Jobs.h"
#include "engine/lighting/Lighting.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Wait.h"

#include <thread>

namespace Engine
{
namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds k_PausedPoll{50};

bool s_Exists = false;

// A rate of 50 gives 20 ms; zero or less gives no interval, so Run does not wait between frames.
Clock::duration FrameInterval()
{
    const std::int32_t rate = Application::Settings().TargetFrameRate;
    return rate > 0 ? Clock::duration(std::chrono::seconds(1)) / rate : Clock::duration::zero();
}

} // namespace

Runtime::Runtime(const RuntimeOptions& options)
{
    // Checked before anything is reset, so that a refused second runtime leaves the first one's
    // state alone.
    if (s_Exists)
        throw InvalidOperationException("There already is a runtime.");

    MainThread::Claim();
    Application::Reset();
    Application::Settings().DataFolder = options.DataFolder;
    Application::PauseChanged().Add(ComponentLoop::Pause);
    Time::Reset(options.ManualClock);
    Screen::SetSize(options.ScreenSize);
    Screen::SetSafeArea(std::nullopt);
    Screen::SetDpi(0);
    Graphics::Reset();
    Lighting::Publish();
    if (options.Output != Display::None)
    {
        m_Device = std::make_unique<GraphicsDevice>(options.Title, options.Output == Display::Offscreen);
        m_Device->EventReceived().Add(Input::Receive);
    }
    Input::Reset();
    // Set last, because a constructor that throws runs no destructor, and a flag set earlier would
    // then block every later attempt.
    s_Exists = true;
}

Runtime::~Runtime()
{
    ComponentLoop::Quit();
    Scene::UnloadAll();
    Waits::CancelAll();
    FrameLoop::Shutdown();

    // Jobs may still post work to the main thread, so they finish first. What that work starts
    // waiting for is cancelled by the second CancelAll, and scenes it loads go with the second
    // UnloadAll.
    Jobs::WaitForPool();
    MainThread::RunPosted();
    Waits::CancelAll();

    Object::DestroyPending();
    Scene::UnloadAll();
    Scene::FreeDestroyed();
    Pointers::Reset();
    Canvases::Reset();
    Platform::Reset();
    Lighting::Reset();
    Readback::Reset();
    CommandBuffer::Reset();
    // The device outlives all these resets, as members are destroyed after the destructor's body.
    Graphics::Reset();
    s_Exists = false;
}

void Runtime::Step(float delta)
{
    if (std::exchange(m_Stepping, true))
        throw InvalidOperationException("A frame cannot be stepped from inside a frame.");

    Time::BeginFrame(delta);
    // Destroy is included and ends the frame; a phase declared after it would not run.
    for (int index = 0; index <= static_cast<int>(Phase::Destroy); ++index)
    {
        const auto phase = static_cast<Phase>(index);
        // Guarded apart from the callbacks, so that a failure in the engine's own work does not
        // keep FrameLoop from running the phase.
        Log::Guard([&] { RunOwnWork(phase); });
        FrameLoop::Run(phase);
    }
    if (m_Device)
        Log::Guard([&] { m_Device->Present(); });
    m_Stepping = false;
}

int Runtime::Run()
{
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    while (!Application::QuitRequest())
    {
        // Events are still polled here, as they can end the pause. Without a device none would
        // arrive, so the frames go on.
        if (m_Device && Application::IsPaused() && !Application::Settings().RunInBackground)
        {
            std::this_thread::sleep_for(k_PausedPoll);
            m_Device->PollEvents();
            continue;
        }

        const Clock::time_point now = Clock::now();
        // The time since the last step, capped: after a pause, during which `last` stands still,
        // the first step would otherwise cover the whole pause.
        Step(std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), Time::k_MaximumDelta));

        // Counting from when the frame was due keeps the rate exact; a late frame is not made up for.
        due = std::max(due + FrameInterval(), Clock::now());
        // With 20 ms frames, one due at 100 ms and finished at 112 sleeps until 120; one finished
        // at 135 goes on at once, and the next is due from 135.
        std::this_thread::sleep_until(due);
    }
    return *Application::QuitRequest();
}

void Runtime::RunOwnWork(Phase phase)
{
    switch (phase)
    {
    case Phase::Input:
        if (m_Device)
            m_Device->PollEvents();
        Input::BeginFrame();
        return Pointers::Process();
    case Phase::Completions:
        Readback::Poll();
        return MainThread::RunPosted();
    case Phase::Tasks:
        return Waits::RunDue();
    case Phase::Start:
        return ComponentLoop::Start();
    case Phase::Update:
        return ComponentLoop::Update();
    case Phase::LateUpdate:
        return ComponentLoop::LateUpdate();
    case Phase::Layout:
        return Canvases::Layout();
    case Phase::PreRender:
        return ComponentLoop::PreRender();
    case Phase::Compute:
        return CommandBuffer::RunQueued();
    case Phase::Draw:
        Lighting::Publish();
        Graphics::RenderFrame();
        return Canvases::Draw();
    case Phase::EndOfFrame:
        return Waits::RunEndOfFrame();
    case Phase::Destroy:
        Object::DestroyPending();
        return Scene::FreeDestroyed();
    // The engine has no work of its own here, but FrameLoop still runs the callbacks of these
    // phases.
    case Phase::Entities:
    case Phase::Gui:
        return;
    }
}

} // namespace Engine
