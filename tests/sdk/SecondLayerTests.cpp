#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "sample/standin/StandIn.h"
#include "sdk/ads/Ads.h"
#include "sdk/cloud/CloudServices.h"
#include "sdk/launcher/SDKLauncher.h"
#include "sdk/platform/PlatformManager.h"
#include "tests/support/EngineTest.h"

namespace
{

using namespace Engine;
using namespace Testing;
using ::Platform::PlatformManager;
using ::Platform::SDKEventData;
using StandIn::TakeJavaCalls;
using StandIn::TakeServiceCalls;

struct SecondLayerTest : EngineTest
{
    SecondLayerTest()
    {
        StandIn::StartJava();
        StandIn::InstallServices();
    }

    // Runs before the base destructor, so the manager is released while the engine still exists,
    // and an error logged here still counts against the test.
    ~SecondLayerTest() override { PlatformManager::Release(); }

    // The line must equal a whole logged message. One that is already logged takes no frame, and
    // one that never comes makes StepUntil throw.
    void WaitForLine(const std::string& line)
    {
        StepUntil([&] { return std::ranges::count(Logged(), line) > 0; });
    }
};

TEST_F(SecondLayerTest, TheLauncherStartsTheSdkTheCloudAndTheAdsUnderBoot)
{
    Folder().Write(
        "a.json",
        R"({"objects": [{"components": [{"type": "SDKLauncher", "attributionKey": "k", "signInClientId": "c", "bannerIdAndroid": "b"}]}]})");
    Scene::Load(*std::make_shared<FolderSource>(Folder().Path())->Load<SceneAsset>("a.json"));
    EXPECT_THAT(
        TakeJavaCalls(),
        ElementsAre(
            "initContext(activity, view)",
            R"(initSdk({"PACKAGE_NAME":"com.tqrz.test","ISDEBUG":false,"AF_DEV_KEY":"k","SERVER_CLIENT_ID":"c"}))"));
    EXPECT_THAT(TakeServiceCalls(), ElementsAre("RaiseEventsOnMainThread()", "StartAds()", "CreateBanner(b)"));
    WaitForLine("SDK初始化回调:ready");
    WaitForLine("Adapter: partner not ready.");

    // The objects under /Boot outlive the scene whose launcher made them, and the manager
    // remembers that it was initialised, so a second Init throws.
    Scene::Active()->DestroyNow();
    EXPECT_EQ(SceneObject::Find("/Boot")->GetTransform().ChildCount(), 6);
    EXPECT_THAT([] { PlatformManager::Instance()->Init(); },
                ThrowsWith<InvalidOperationException>("PlatformManager init twice!"));
}

TEST_F(SecondLayerTest, TheLauncherLogsTheWholeTimeThatTheSdkTookToStart)
{
    Time::Reset(false); // the launcher measures real time, which a manual clock stops between frames
    StandIn::Transcript().Call("delayNext", "initSdk", 1100);
    SceneObject::Create("launcher")->AddComponent<SDKLauncher>();
    // The pattern wants at least four digits, that is 1000 ms or more. With the delay of 1100 ms,
    // a time cut down to its part below a second would read about 100 and not match.
    EXPECT_THAT(Logged(), Contains(MatchesRegex("InitSDK use [1-9][0-9]{3,}ms")));
}

TEST_F(SecondLayerTest, AnswersBecomeEventsAndNoTokenIsLogged)
{
    const auto sdk = PlatformManager::Instance();
    std::vector<int> events;
    sdk->OnEvent = [&](const SDKEventData& event) { events.push_back(static_cast<int>(event.Type)); };
    sdk->FacebookLogin();
    sdk->GooglePlay("gems", "p", "a", "inapp");
    StandIn::Transcript().Call("answer", "GoogleLoginError", "no event");
    // The JSON breaks off inside the token, so it cannot be parsed; this puts the secret on the
    // failure path as well.
    StandIn::Transcript().Call("answer", "GoogleLoginInfoReturn", R"({"token":"SECRET)");
    StandIn::Transcript().Call("answer", "GooglePlayError", "declined");
    EXPECT_EQ(sdk->GoogleGetPrice("gems"), "0.99");

    // No frame runs between this wait and the checks, so the four events must have arrived by the
    // time the line is logged.
    WaitForLine("商品价格查询输出0.99");
    EXPECT_THAT(events, ElementsAre(4, 1, 2, 3));
    EXPECT_THAT(Logged(), Contains("支付错误declined"));
    // Taking the error leaves its text in Logged, so the search for SECRET below covers error
    // messages too.
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_THAT(Logged(), AllOf(Contains("登录返回输出 ID:42name:将军😀photo:none"), Each(Not(HasSubstr("SECRET")))));
}

TEST_F(SecondLayerTest, DictionariesAreJoinedInOrderAndAMissingOneSendsNothing)
{
    const auto sdk = PlatformManager::Instance();
    // The order b, a is deliberate: the joined text must be b:1|a:2| and not sorted by key. A
    // present but empty dictionary still sends an event with empty text, while a missing one sends
    // no rich event and makes the Facebook call use the method without that argument.
    const PlatformManager::Dictionary values = {{{"b", "1"}, {"a", "2"}}};
    std::ignore = TakeJavaCalls();
    sdk->trackRichEvent("e", values);
    sdk->trackRichEvent("e", PlatformManager::Dictionary(std::in_place));
    sdk->trackRichEvent("e", std::nullopt);
    sdk->FacebookLogAppEvent("f", "5", values);
    sdk->FacebookLogAppEvent("f", "5");
    EXPECT_THAT(TakeJavaCalls(), ElementsAre("reportEvent(e, b:1|a:2|)", "reportEvent(e, )",
                                             "facebookLogAppEvent1(f, 5, b:1|a:2|)", "facebookLogAppEvent3(f, 5)"));

    // Makes the next getGuest throw in Java; GetUUID must answer with an empty string and one
    // logged error instead of passing the exception on.
    StandIn::Transcript().Call("failNext", "getGuest", "broken");
    EXPECT_EQ(sdk->GetUUID(), "");
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("call sdk get exception methodName:getGuest message: java.lang.IllegalStateException: broken"));
}

TEST_F(SecondLayerTest, AClosedBannerIsSilentAndIsMadeAgainForTheNextLoad)
{
    const auto banner = AdBanner::Instance();
    banner->InitSDK("b");
    // An empty id makes no banner and does not replace "b", which the load after the close uses to
    // create the banner again.
    banner->InitSDK("");
    banner->LoadBanner();
    banner->CloseBanner();
    banner->CloseBanner();
    banner->LoadBanner();
    // Both loads answer only in this frame. The first banner is destroyed by then, so one loaded
    // line is expected from two loads; the second CloseBanner finds nothing to destroy.
    Step();
    EXPECT_THAT(TakeServiceCalls(),
                ElementsAre("CreateBanner(b)", "LoadBanner(1)", "DestroyBanner()", "CreateBanner(b)", "LoadBanner(1)"));
    EXPECT_THAT(Logged(), Contains("Banner view loaded an ad with response : banner").Times(1));
}

TEST_F(SecondLayerTest, AFullScreenAdShowsOnlyWhileOneIsLoaded)
{
    const auto interstitial = AdInterstitial::Instance();
    interstitial->ShowInterstitialAd();
    AdRewardedVideo::Instance()->LoadRewarded();
    interstitial->LoadInterstitial();
    Step();
    AdRewardedVideo::Instance()->ShowRewarded();
    EXPECT_THAT(Logged(), IsSupersetOf({"Rewarded ad paid 1500 USD.", "Interstitial ad loaded with response : video"}));

    // The interstitial loaded above was never shown, yet after this failed load none may count as
    // ready, so the last show logs the same error as the first.
    StandIn::InstallServices({.AdError = "no fill"});
    interstitial->LoadInterstitial();
    Step();
    interstitial->ShowInterstitialAd();
    EXPECT_THAT(TakeErrors(), ElementsAre("Interstitial ad is not ready yet.",
                                          "interstitial ad failed to load an ad with error : no fill",
                                          "Interstitial ad is not ready yet."));
}

TEST_F(SecondLayerTest, CloudComponentsWaitForTheDependencyCheck)
{
    const auto analytics = CloudAnalyticsEvent::Instance();
    EXPECT_THAT(TakeServiceCalls(), IsEmpty());
    CloudServicesManager::Instance()->InitCloudServices();
    // Init follows only once the check has passed; creating the analytics instance alone made no
    // service call.
    StepUntil([] { return CloudServicesManager::Instance()->isAccordWith(); });
    analytics->Init();
    EXPECT_THAT(TakeServiceCalls(), ElementsAre("SetCollection(True)", "SetUserProperty(sign_up_method, Google)",
                                                "SetUserId(sample_user)", "SetVisitTimeout(30)"));

    CloudMessaging::Instance()->Init();
    Services::Current().Cloud->TokenReceived.Raise("SECRET");
    DynamicLinksManager::Instance()->CreateLink2();
    EXPECT_THAT(Logged(), AllOf(Contains("注册监听2").Times(1), Contains(StartsWith("Generated short link https://")),
                                Each(Not(HasSubstr("SECRET")))));

    // From here the dependency check answers Disabled, so crash reporting must log that and leave
    // the services uncalled.
    StandIn::InstallServices({.CloudStatus = Cloud::DependencyStatus::Disabled});
    DynamicLinksManager::Instance()->CreateLink2();
    CrashReportInit::Instance();
    WaitForLine("Could not resolve all cloud dependencies: Disabled");
    EXPECT_THAT(TakeErrors(), ElementsAre("GetShortLinkAsync encountered an error: offline", _));
    EXPECT_THAT(TakeServiceCalls(), IsEmpty());
}

} // namespace
