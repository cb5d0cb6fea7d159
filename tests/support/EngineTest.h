#pragma once

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/Task.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Testing
{

// The usual matchers, without the rest of their namespace, whose Action and Field clash with the engine's.
using testing::_;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

using Lines = std::vector<std::string>;

/// A runtime that the test steps by hand, with a data folder of its own. An error line or logged exception that the
/// test has not taken fails it, and so does a GL error.
class EngineTest : public testing::Test
{
public:
    static constexpr float k_Delta = 1.0f / 60;

    explicit EngineTest(Engine::Display output = Engine::Display::None, Engine::Int2 screenSize = {1280, 720});
    ~EngineTest() override;

    void Step(int frames = 1, float delta = k_Delta);

    /// Steps the frames of so many seconds, each `delta` long, as the clock of the waits and sounds moves with them.
    void RunFor(float seconds, float delta = k_Delta) { Step(static_cast<int>(std::lround(seconds / delta)), delta); }

    /// Steps until `condition` holds, for things that other threads or processes bring about. It gives up with an
    /// exception after a minute of real time.
    void StepUntil(const Engine::Delegate<bool()>& condition, float delta = k_Delta);

    template <typename T>
    T Await(const Engine::Task<T>& task)
    {
        StepUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    /// The error lines and logged exceptions since the last call.
    [[nodiscard]] Lines TakeErrors();

    /// Every line so far, of any type.
    [[nodiscard]] const Lines& Logged() const { return m_Logged; }

    [[nodiscard]] const TempFolder& Folder() const { return m_Folder; }

    /// Ends the runtime before the test does. A derived fixture whose members the scene's objects use as they are
    /// destroyed calls this from its own destructor.
    void Shutdown() { m_Runtime.reset(); }

    /// Ends the runtime and starts another on the same data folder.
    void Restart();

private:
    void OnLog(const Engine::LogEntry& entry);

    TempFolder m_Folder;
    Lines m_Logged;
    Lines m_Errors;
    Engine::RuntimeOptions m_Options;
    std::optional<Engine::Runtime> m_Runtime;
};

/// Matches a callable that throws `Exception` with `text` in its message.
template <typename Exception>
auto ThrowsWith(const std::string& text)
{
    return testing::ThrowsMessage<Exception>(testing::HasSubstr(text));
}

} // namespace Testing
