/*
 * Runs an engine for one test in its own data folder, with a manual clock that moves only through
 * Step. OnLog gathers messages for Logged and errors for TakeErrors; errors left at the end fail
 * the test.
 */
#include "tests/support/EngineTest.h"

#include "engine/runtime/Patience.h"

#include <thread>

namespace Testing
{

using namespace Engine;

EngineTest::EngineTest(Display output, Int2 screenSize)
    : m_Options{.Output = output, .ScreenSize = screenSize, .DataFolder = m_Folder.Path(), .ManualClock = true}
{
    m_Runtime.emplace(m_Options);
    Log::SetEcho(std::getenv("TQ_TEST_LOG") != nullptr);
    Log::SetFilter(LogType::Log);
    Log::Received().Add({this, &EngineTest::OnLog});
}

EngineTest::~EngineTest()
{
    // Shutdown comes first so that its errors are still gathered; the listener is then removed
    // before this object goes away.
    Shutdown();
    Log::Received().Remove({this, &EngineTest::OnLog});
    EXPECT_THAT(m_Errors, testing::IsEmpty()) << "The log has errors that the test did not expect.";
}

void EngineTest::Step(int frames, float delta)
{
    for (; frames > 0; --frames)
        Deref(m_Runtime, "runtime").Step(delta);
}

void EngineTest::StepUntil(const Delegate<bool()>& condition, float delta)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience();
    while (!condition())
    {
        // The limit is real time, not engine time, so a condition that never holds ends the test
        // instead of hanging it.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("What the test was waiting for did not happen.");
        Step(1, delta);
        std::this_thread::yield();
    }
}

Lines EngineTest::TakeErrors()
{
    return std::exchange(m_Errors, {});
}

void EngineTest::Restart()
{
    // The old runtime is destroyed before the new one starts on the same data folder; gathered
    // messages and errors stay.
    m_Runtime.emplace(m_Options);
}

void EngineTest::OnLog(const LogEntry& entry)
{
    m_Logged.push_back(entry.Message);

    // Every boot calls the SDK, and only the tests of the SDK start a virtual machine for it.
    const bool lacksJava = entry.Message.ends_with("There is no Java virtual machine.");
    if (entry.Type != LogType::Log && entry.Type != LogType::Warning && !lacksJava)
        m_Errors.push_back(entry.Message);
}

} // namespace Testing
