#include "engine/services/Services.h"
#include "sample/standin/StandIn.h"

#include <gmock/gmock.h>

namespace
{

using namespace Engine;
using namespace testing;

// A game that runs for long calls the services all the time, and only tests take what they recorded.
TEST(StandInTest, KeepsTheFirstCallsUpToTheLimitBetweenTwoTakes)
{
    StandIn::InstallServices();
    Cloud::IBackend& cloud = *Services::Current().Cloud;
    for (std::size_t call = 0; call < StandIn::k_MaxServiceCalls + 5; ++call)
        cloud.LogEvent("e" + std::to_string(call), {});

    const std::vector<std::string> calls = StandIn::TakeServiceCalls();
    ASSERT_EQ(calls.size(), StandIn::k_MaxServiceCalls);
    EXPECT_EQ(calls.front(), "LogEvent(e0, 0)");
    EXPECT_EQ(calls.back(), "LogEvent(e" + std::to_string(StandIn::k_MaxServiceCalls - 1) + ", 0)");

    cloud.LogEvent("after", {});
    EXPECT_THAT(StandIn::TakeServiceCalls(), ElementsAre("LogEvent(after, 0)"));
}

} // namespace
