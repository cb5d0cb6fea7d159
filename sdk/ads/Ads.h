#pragma once

#include "engine/services/Advertising.h"
#include "sdk/singleton/Singleton.h"

// Thin components over the advertising backend. A load that fails is logged, and not tried again.

class AdsManager final : public TqGameSDK::ComponentSingleton<AdsManager>
{
public:
    /// Starts the service, and hands each kind of ad its unit id.
    void InitSDK(const std::string& bannerId, const std::string& rewardedId, const std::string& interstitialId);

    /// Sent with each request for a banner or an interstitial.
    static inline std::string Keyword = "game";
};

class AdBanner final : public TqGameSDK::ComponentSingleton<AdBanner>
{
public:
    /// Makes the view at once. An empty id is ignored.
    void InitSDK(const std::string& adUnitId);
    void LoadBanner();
    void CloseBanner();
    void DestroyAd();

    std::string AdUnitId;

private:
    void CreateBannerView();

    std::shared_ptr<Engine::Advertising::Banner> bannerView;
};

/// The one loaded ad of a kind. A new load drops it first.
class LoadedAd
{
public:
    /// `kind` begins its log lines; `failureKind` that of a failed load.
    LoadedAd(std::string kind, std::string failureKind) : m_Kind(std::move(kind)), m_FailureKind(std::move(failureKind))
    {
    }

    /// Drops the ad, and returns what takes the next.
    [[nodiscard]] Engine::Advertising::IBackend::LoadCallback BeginLoad();

    /// Null unless it can be shown.
    [[nodiscard]] std::shared_ptr<Engine::Advertising::FullScreenAd> Ready() const;

private:
    using Slot = std::shared_ptr<Engine::Advertising::FullScreenAd>;

    std::string m_Kind;
    std::string m_FailureKind;
    std::shared_ptr<Slot> m_Ad = std::make_shared<Slot>(); ///< Shared with a load, which may outlast the component.
};

class AdInterstitial final : public TqGameSDK::ComponentSingleton<AdInterstitial>
{
public:
    /// An empty id is ignored.
    void InitSDK(const std::string& adUnitId) { AdUnitId = adUnitId.empty() ? AdUnitId : adUnitId; }
    void LoadInterstitial();
    void ShowInterstitialAd();

    std::string AdUnitId;

private:
    LoadedAd interstitialAd{"Interstitial ad", "interstitial ad"};
};

class AdRewardedVideo final : public TqGameSDK::ComponentSingleton<AdRewardedVideo>
{
public:
    /// An empty id is ignored.
    void InitSDK(const std::string& adUnitId) { AdUnitId = adUnitId.empty() ? AdUnitId : adUnitId; }
    void LoadRewarded();
    void ShowRewarded();

    std::string AdUnitId;

private:
    LoadedAd rewardedAd{"Rewarded ad", "Rewarded ad"};
};
