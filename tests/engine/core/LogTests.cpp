/*
 * Checks which log lines reach the listeners, in what form and in which frame.
 */
#include "tests/support/EngineTest.h"

#include <thread>

namespace
{

using namespace Engine;
using namespace Testing;
using LogTest = EngineTest;

TEST_F(LogTest, DropsLinesBeyondTheFilterButNeverExceptions)
{
    Log::SetFilter(LogType::Error);
    Log::Info("info");
    Log::Warning("warning");
    Log::Error("error {0} {{", 1);
    Log::SetFilter(LogType::Exception);
    Log::Error("hidden");
    // Guard turns the exception into a log line, which passes even the strictest filter used here
    // and names the nested exception after the arrow.
    Log::Guard([] { throw IOException("outer", std::make_exception_ptr(std::logic_error("inner"))); });

    EXPECT_THAT(Logged(), ElementsAre("error 1 {", "Engine.IOException: outer ---> std.logic_error: inner"));
    std::ignore = TakeErrors();
}

TEST_F(LogTest, DeliversLinesOfOtherThreadsAndOfListenersInTheNextFrame)
{
    const auto echo = Log::Received().Add([](const LogEntry& entry) {
        if (entry.Message == "main {0}")
            Log::Info("listener");
    });
    // The join makes sure that "worker" is logged before "main {0}", yet it arrives later because
    // it comes from another thread.
    std::jthread([] { Log::Info("worker"); }).join();
    Log::Info("main {0}");
    EXPECT_THAT(Logged(), ElementsAre("main {0}"));

    Step();
    EXPECT_THAT(Logged(), ElementsAre("main {0}", "worker", "listener"));
    Log::Received().Remove(echo);
}

} // namespace
