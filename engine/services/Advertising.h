#pragma once

#include "engine/core/Signal.h"

#include <map>
#include <memory>

/// What the framework needs of an advertising service. A game supplies the backend.
namespace Engine::Advertising
{

struct Request
{
    std::vector<std::string> Keywords;
};

/// What happens to any kind of ad.
class Ad
{
public:
    virtual ~Ad() = default;

    virtual void Destroy() = 0;

    /// The service's description of what it loaded.
    [[nodiscard]] virtual std::string ResponseText() const = 0;

    Signal<std::int64_t, const std::string&> Paid; ///< A value and its currency's code.
    Signal<> ImpressionRecorded;
    Signal<> Clicked;
    Signal<> FullScreenOpened;
    Signal<> FullScreenClosed;
};

/// Of the standard size, at the top of the screen.
class Banner : public Ad
{
public:
    virtual void Load(const Request& request) = 0;

    Signal<> Loaded;
    Signal<const std::string&> LoadFailed;
};

/// An interstitial or a rewarded video, which can be shown once.
class FullScreenAd : public Ad
{
public:
    [[nodiscard]] virtual bool CanShow() const = 0;

    /// Only a rewarded video calls `onReward`.
    virtual void Show(Action<> onReward = nullptr) = 0;

    Signal<const std::string&> FailedToOpen;
};

enum class AdapterState
{
    NotReady,
    Ready
};

class IBackend
{
public:
    /// Gets the ad, or null and the error's text.
    using LoadCallback = Action<std::shared_ptr<FullScreenAd>, const std::string&>;

    virtual ~IBackend() = default;

    virtual void RaiseEventsOnMainThread() = 0;

    /// `onStarted` gets the state of each mediation adapter, by name.
    virtual void Start(Action<const std::map<std::string, AdapterState>&> onStarted) = 0;

    virtual std::shared_ptr<Banner> CreateBanner(const std::string& unitId) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const Request& request, LoadCallback onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitId, const Request& request, LoadCallback onLoaded) = 0;
};

} // namespace Engine::Advertising
