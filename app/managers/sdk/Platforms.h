/*
 * Declares two implementations of PlatformBase: one that forwards to the Android activity and one
 * that works without a device. Callers use either through the base class, whose Login, Logout, Pay
 * and ShowRewardedVideoAd call the private overrides here and interpret the Status they return.
 */
#pragma once

#include "app/managers/sdk/PlatformBase.h"
#include "engine/java/Java.h"

namespace TqGame::AOT::SDK
{

/// Calls the game's activity. A call that fails is a warning, and counts as refused.
class PlatformAndroid final : public PlatformBase
{
public:
    [[nodiscard]] std::optional<std::vector<std::string>> GetLoginChannels() override;
    void Report(std::int32_t eventId, const std::string& eventName, const Record* content) override;
    bool ShowUserCenter() override;
    void ShowWebView(const std::string& url) override;
    bool Quit() override;
    void EnterGame(const Role& role) override;
    void CreateRole(const Role& role, const std::string& roleLevelTime) override;
    void Upgrade(const Role& role, const std::string& roleLevelTime) override;
    bool ShowInterstitialAd() override;
    void ShowBannerAd() override;
    void CloseBannerAd() override;
    // These three do nothing on Android, so SDKManager::Step can call LoadRemoteConfig at every
    // step without cost.
    void LoadRemoteConfig() override {}
    void LoadRemoteAssets() override {}
    void HotfixCode() override {}

private:
    Status OnLogin(std::int32_t index) override;
    Status OnPay(const Payment& payment) override;
    Status OnLogout(std::int32_t index) override;
    Status ShowRewardedVideoAdInternal() override;

    // Result defaults to void, so a call whose answer is not needed can leave it out. Both
    // templates are defined in Platforms.cpp and can be instantiated only there.
    template <typename Result = void, typename... Args>
    Result Call(const std::string& method, const Args&... args) const;
    template <typename... More>
    void CallWithRole(const std::string& method, const Role& role, const More&... more) const;

    // Fetched once, when the object is constructed, so the activity must exist by then.
    Engine::Java::Object m_AndroidActivity = Engine::Java::CurrentActivity();
};

/// For running without a device: it answers everything at once, and calls nothing.
class PlatformEditor : public PlatformBase
{
public:
    [[nodiscard]] std::optional<std::vector<std::string>> GetLoginChannels() override { return std::nullopt; }
    void Report(std::int32_t, const std::string&, const Record*) override {}
    bool ShowUserCenter() override { return false; }
    void ShowWebView(const std::string&) override {}
    bool Quit() override { return false; }
    void EnterGame(const Role&) override {}
    void CreateRole(const Role&, const std::string&) override {}
    void Upgrade(const Role&, const std::string&) override {}
    // Reports the ad as shown although nothing appears, so a caller goes on as it would after a
    // real one.
    bool ShowInterstitialAd() override { return true; }
    void ShowBannerAd() override {}
    void CloseBannerAd() override {}
    void LoadRemoteConfig() override {}
    void LoadRemoteAssets() override {}
    void HotfixCode() override {}

private:
    // Unimplemented is not Waiting, so the base class's Login, and likewise Pay and Logout, end
    // without waiting for an answer.
    Status OnLogin(std::int32_t) override { return Status::Unimplemented; }
    Status OnPay(const Payment&) override { return Status::Unimplemented; }
    Status OnLogout(std::int32_t) override { return Status::Unimplemented; }
    // Makes ShowRewardedVideoAd call its callback at once with true and an empty reward, so reward
    // code can be run without an ad.
    Status ShowRewardedVideoAdInternal() override { return Status::Unimplemented; }
};

} // namespace TqGame::AOT::SDK
