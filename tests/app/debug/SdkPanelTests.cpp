#include "engine/graphics/Graphics.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/java/Java.h"
#include "engine/scene/SceneObject.h"
#include "sdk/test/SDKTest.h"
#include "tests/support/EngineTest.h"

namespace Testing
{
namespace
{

using namespace Engine;

/// The SDK's test panel on the screen it was laid out for.
class SdkPanelTest : public EngineTest
{
public:
    SdkPanelTest() : EngineTest(Display::Offscreen, {1920, 1080})
    {
        Log::SetFilter(LogType::Log);
        Panel = SceneObject::Create("Test")->AddComponent<SDKTest>();
        Step(3);
    }

    Handle<SDKTest> Panel;
};

TEST_F(SdkPanelTest, PlacesEveryButtonWhereItsTableSays)
{
    ASSERT_EQ(SDKTest::Buttons().size(), 18u);
    for (const SDKTest::Entry& entry : SDKTest::Buttons())
    {
        const std::optional<Rect> drawn = Gui::FindControl(entry.Label);
        ASSERT_TRUE(drawn) << entry.Label;
        EXPECT_EQ(drawn->Min, Vector2(entry.Position.x, 1080 - entry.Position.y - SDKTest::k_ButtonSize.y))
            << entry.Label;
        EXPECT_EQ(drawn->Size, SDKTest::k_ButtonSize) << entry.Label;
    }
    if (const char* picture = std::getenv("TQ_SDK_PANEL_PICTURE"))
        File::WriteAtomically(picture, Graphics::Screenshot().EncodePng());
}

TEST_F(SdkPanelTest, AButtonCallsTheSdk)
{
    Input::InjectClick(Gui::FindControl("AF 设置CUID")->Center());
    Step(3);
    EXPECT_THAT(Logged(), Contains(StartsWith("输出appsFlayerUid")));
    EXPECT_THAT(Logged(), Contains(StartsWith("输出CUID")));
    std::ignore = TakeErrors(); // without a Java virtual machine, the calls themselves fail and say so
}

TEST_F(SdkPanelTest, PostsTheReferrerAsAFormInUtf8)
{
    Panel->AdvertisingHost = "ads.example";
    const Http::Request request = Panel->ReferrerRequest();
    std::ignore = TakeErrors(); // without a Java virtual machine, the details are empty
    EXPECT_EQ(request.Url, "https://ads.example/publice/site/ad");
    EXPECT_THAT(request.Headers,
                ElementsAre(testing::Pair("Content-Type", "application/x-www-form-urlencoded;charset=UTF-8")));

    // A process has one virtual machine for good: where an earlier test has started it, the stand-in answers.
    const bool java = Java::Vm() != nullptr;
    EXPECT_EQ(request.Body, Format("install_referrer={0}&referrer_click_timestamp_seconds=&"
                                   "referrer_click_timestamp_server_seconds=&install_begin_timestamp_seconds={1}&"
                                   "install_begin_timestamp_server_seconds=&install_version=&google_play_instant=",
                                   java ? "organic" : "", java ? "1700000000" : ""));
}

} // namespace
} // namespace Testing
