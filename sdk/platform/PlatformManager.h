#pragma once

#include "engine/core/Delegate.h"
#include "engine/java/Java.h"
#include "sdk/platform/IPlatform.h"
#include "sdk/singleton/Singleton.h"

namespace Platform
{

enum class SDKEventType : std::int32_t
{
    GoogleLoginInfoReturn,
    GooglePlayInfoReturn,
    GooglePlayError,
    GoogleCommodityPriceInQuire,
    FacebookLoginInfoReturn,
    AppsFlyerInitSuccessOrRequestSuccess,
    AppsFlyerInitFailOrRequestFail
};

struct SDKEventData
{
    SDKEventType Type;
    std::string Data; ///< The message's text. That of a login or a purchase holds a token.
};

/// The face of the second SDK layer, which the application shell knows nothing of. Reading the instance starts it.
class PlatformManager final : public TqGameSDK::Singleton<PlatformManager>
{
public:
    using Text = const std::string&;

    /// Keys and values, in the order they are sent. Without any, as opposed to an empty list, nothing is sent.
    using Dictionary = std::optional<std::vector<std::pair<std::string, std::string>>>;

    void Init() override;
    void StartUp() {}
    void InitChannelSDK(Text json) { InitSDK(json); }
    void SDKEvent(const std::optional<SDKEventData>& value) const;

    void trackRichEvent(Text eventName, const Dictionary& values);
    void FacebookLogAppEvent(Text eventName) { FacebookLogAppEvent2(eventName); }
    void FacebookLogAppEvent(Text eventName, Text valueToSum) { FacebookLogAppEvent3(eventName, valueToSum); }
    void FacebookLogAppEvent(Text eventName, const Dictionary& values);
    void FacebookLogAppEvent(Text eventName, Text valueToSum, const Dictionary& values);

    std::string GetUUID() { return Sdk().GetUUID(); }
    void InitSDK(Text json) { Sdk().InitSDK(json); }
    void GoogleLogin() { Sdk().GoogleLogin(); }
    void GoogleLoginOut() { Sdk().GoogleLoginOut(); }
    void GooglePlay(Text purchaseID, Text ObfuscatedProfileId, Text ObfuscatedAccountId, Text ProductType)
    {
        Sdk().GooglePay(purchaseID, ObfuscatedProfileId, ObfuscatedAccountId, ProductType);
    }
    void GoogleplayAddOrder() { Sdk().GooglePayAddOrder(); }
    std::string GoogleGetPrice(Text purchaseID) { return Sdk().GoogleGetPrice(purchaseID); }
    std::string GetGoogleReferrerDetails() { return Sdk().GetGoogleReferrerDetails(); }
    void FacebookLogin() { Sdk().FacebookLogin(); }
    void FacebookLoginOut() { Sdk().FacebookLoginOut(); }
    void FacebookFastLogin() { Sdk().FacebookFastLogin(); }
    void reportEvent(Text eventName, Text eventValue) { Sdk().reportEvent(eventName, eventValue); }
    void FacebookLogAppEvent1(Text eventName, Text valueToSum, Text eventValues)
    {
        Sdk().FacebookLogAppEvent1(eventName, valueToSum, eventValues);
    }
    void FacebookLogAppEvent2(Text eventName) { Sdk().FacebookLogAppEvent2(eventName); }
    void FacebookLogAppEvent3(Text eventName, Text valueToSum) { Sdk().FacebookLogAppEvent3(eventName, valueToSum); }
    void FacebookLogAppEvent4(Text eventName, Text eventValues) { Sdk().FacebookLogAppEvent4(eventName, eventValues); }
    void setAdditionalData(Text eventkey, Text eventValue) { Sdk().setAdditionalData(eventkey, eventValue); }
    std::string GetAppsFlayerUID() { return Sdk().GetAppsFlayerUID(); }
    void setCustomerUserId(Text id) { Sdk().setCustomerUserId(id); }
    std::string getCustomerUserId() { return Sdk().getCustomerUserId(); }
    void showSDKActivity() { Sdk().showSDKActivity(); }
    void closeSDKActivity() { Sdk().closeSDKActivity(); }

    Engine::Action<const SDKEventData&> OnEvent;

private:
    [[nodiscard]] IPlatform& Sdk() const { return Engine::Deref(platform, "platform"); }

    std::unique_ptr<IPlatform> platform;
};

/// Turns the SDK's messages into the PlatformManager's events.
class AndroidSDKListener final : public TqGameSDK::ComponentSingleton<AndroidSDKListener>,
                                 public Engine::Java::IMessageReceiver
{
public:
    bool Receive(const std::string& method, const std::string& text) override;
};

} // namespace Platform
