#pragma once

#include "engine/scene/Component.h"

/// Starts the second SDK layer, the cloud services and the ads when it wakes. Its keys and ids are set in the scene.
class SDKLauncher final : public Engine::Component
{
public:
    static constexpr const char* ChannelName = "Tqrz";

    void Read(const Engine::Field& field) override;

    std::string BannerIDAndroid;
    std::string BannerIDIOS;
    std::string RewardedIDAndroid;
    std::string RewardedIDIOS;
    std::string InterstitialIDAndroid;
    std::string InterstitialIDIOS;
    std::string PACKAGE_NAME = "com.tqrz.test";
    bool ISDEBUG = false;
    std::string AF_DEV_KEY; ///< When empty, that of the SDK settings.
    std::string SERVER_CLIENT_ID;

private:
    void Awake() override;
};
