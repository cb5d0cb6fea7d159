#include "sdk/ads/Ads.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/services/Services.h"

namespace
{

using namespace Engine;
using namespace Engine::Advertising;

const ComponentRegistration<AdsManager> k_AdsManager;
const ComponentRegistration<AdBanner> k_AdBanner;
const ComponentRegistration<AdInterstitial> k_AdInterstitial;
const ComponentRegistration<AdRewardedVideo> k_AdRewardedVideo;

IBackend& Backend()
{
    return Deref(Services::Current().Ads, "advertising backend");
}

std::array<std::pair<Signal<>*, const char*>, 4> PlainEvents(Ad& ad)
{
    return {{{&ad.ImpressionRecorded, " recorded an impression."},
             {&ad.Clicked, " was clicked."},
             {&ad.FullScreenOpened, " full screen content opened."},
             {&ad.FullScreenClosed, " full screen content closed."}}};
}

void LogEvents(Ad& ad, const std::string& kind)
{
    ad.Paid.Add([kind](std::int64_t value, const std::string& currency) {
        Log::Info(kind + " paid {0} {1}.", value, currency);
    });
    for (const auto& [event, text] : PlainEvents(ad))
        event->Add([line = kind + text] { Log::Info(line); });
}

} // namespace

void AdsManager::InitSDK(const std::string& bannerId, const std::string& rewardedId, const std::string& interstitialId)
{
    Backend().RaiseEventsOnMainThread();
    Backend().Start([](const std::map<std::string, AdapterState>& adapters) {
        for (const auto& [name, state] : adapters)
            Log::Info("Adapter: " + name + (state == AdapterState::Ready ? " is initialized." : " not ready."));
    });
    AdBanner::Instance()->InitSDK(bannerId);
    AdRewardedVideo::Instance()->InitSDK(rewardedId);
    AdInterstitial::Instance()->InitSDK(interstitialId);
}

void AdBanner::InitSDK(const std::string& adUnitId)
{
    if (adUnitId.empty())
        return;
    AdUnitId = adUnitId;
    CreateBannerView();
}

void AdBanner::LoadBanner()
{
    if (!bannerView)
        CreateBannerView();
    Log::Info("Loading banner ad.");
    std::shared_ptr(bannerView)->Load({{AdsManager::Keyword}});
}

void AdBanner::CloseBanner()
{
    const std::shared_ptr<Banner> view = std::exchange(bannerView, nullptr);
    if (!view)
        return;
    view->Loaded.Clear();
    view->LoadFailed.Clear();
    view->Paid.Clear();
    for (const auto& [event, text] : PlainEvents(*view))
        event->Clear();
    view->Destroy();
}

void AdBanner::DestroyAd()
{
    if (!bannerView)
        return;
    Log::Info("Destroying banner ad.");
    std::exchange(bannerView, nullptr)->Destroy();
}

void AdBanner::CreateBannerView()
{
    DestroyAd();
    bannerView = Backend().CreateBanner(AdUnitId);
    Banner& view = Deref(bannerView, "banner view");
    view.Loaded.Add([&view] { Log::Info("Banner view loaded an ad with response : " + view.ResponseText()); });
    view.LoadFailed.Add(
        [](const std::string& error) { Log::Error("Banner view failed to load an ad with error : " + error); });
    LogEvents(view, "Banner view");
}

IBackend::LoadCallback LoadedAd::BeginLoad()
{
    if (*m_Ad)
        std::exchange(*m_Ad, nullptr)->Destroy();

    return [self = *this](const Slot& ad, const std::string& error) {
        if (!ad || !error.empty())
            return Log::Error(self.m_FailureKind + " failed to load an ad with error : " + error);

        Log::Info(self.m_Kind + " loaded with response : " + ad->ResponseText());
        if (const Slot overtaken = std::exchange(*self.m_Ad, ad))
            overtaken->Destroy();
        LogEvents(*ad, self.m_Kind);
        ad->FailedToOpen.Add([kind = self.m_Kind](const std::string& reason) {
            Log::Error(kind + " failed to open full screen content with error : " + reason);
        });
    };
}

std::shared_ptr<FullScreenAd> LoadedAd::Ready() const
{
    return *m_Ad && (*m_Ad)->CanShow() ? *m_Ad : nullptr;
}

void AdInterstitial::LoadInterstitial()
{
    Backend().LoadInterstitial(AdUnitId, {{AdsManager::Keyword}}, interstitialAd.BeginLoad());
}

void AdInterstitial::ShowInterstitialAd()
{
    const std::shared_ptr<FullScreenAd> ad = interstitialAd.Ready();
    if (!ad)
        return Log::Error("Interstitial ad is not ready yet.");
    Log::Info("Showing interstitial ad.");
    ad->Show();
}

void AdRewardedVideo::LoadRewarded()
{
    Backend().LoadRewarded(AdUnitId, {}, rewardedAd.BeginLoad());
}

void AdRewardedVideo::ShowRewarded()
{
    if (const std::shared_ptr<FullScreenAd> ad = rewardedAd.Ready())
        ad->Show([] {});
}
