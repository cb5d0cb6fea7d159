#include "sdk/launcher/SDKLauncher.h"

#include "app/managers/sdk/PlatformBase.h"
#include "app/managers/sdk/SDKSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "sdk/ads/Ads.h"
#include "sdk/cloud/CloudServices.h"
#include "sdk/platform/EventNames.h"
#include "sdk/platform/PlatformManager.h"

#include <nlohmann/json.hpp>

namespace
{

namespace SDK = TqGame::AOT::SDK;

const Engine::ComponentRegistration<SDKLauncher> k_SDKLauncher;
const Engine::ComponentRegistration<FBAppEventsConstants> k_FBAppEventsConstants;

} // namespace

void SDKLauncher::Read(const Engine::Field& field)
{
    field.Read("bannerIdAndroid", BannerIDAndroid);
    field.Read("bannerIdIos", BannerIDIOS);
    field.Read("rewardedIdAndroid", RewardedIDAndroid);
    field.Read("rewardedIdIos", RewardedIDIOS);
    field.Read("interstitialIdAndroid", InterstitialIDAndroid);
    field.Read("interstitialIdIos", InterstitialIDIOS);
    field.Read("packageName", PACKAGE_NAME);
    field.Read("debug", ISDEBUG);
    field.Read("attributionKey", AF_DEV_KEY);
    field.Read("signInClientId", SERVER_CLIENT_ID);
}

void SDKLauncher::Awake()
{
    Engine::Application::Settings().RunInBackground = true;
    Engine::Application::Settings().KeepScreenAwake = true;

    const auto platform = Platform::PlatformManager::Instance();
    const double start = Engine::Time::RealtimeSinceStartup();
    platform->InitChannelSDK(SDK::ToJson({
        {"PACKAGE_NAME", PACKAGE_NAME},
        {"ISDEBUG", ISDEBUG},
        {"AF_DEV_KEY", AF_DEV_KEY.empty() ? SDK::SDKSettings::Current().AF_DEV_KEY : AF_DEV_KEY},
        {"SERVER_CLIENT_ID", SERVER_CLIENT_ID},
    }));
    Engine::Log::Info("InitSDK use {0}ms",
                      Engine::TruncateToInt((Engine::Time::RealtimeSinceStartup() - start) * 1000));

    CloudServicesManager::Instance()->InitCloudServices();
    AdsManager::Instance()->InitSDK(BannerIDAndroid, RewardedIDAndroid, InterstitialIDAndroid);
}
