#pragma once

#include "app/managers/sdk/AndroidSDKHelper.h"
#include "sdk/platform/IPlatform.h"

namespace Platform
{

/// The SDK manager's bridge, without the line that announces each call.
namespace AndroidSDKHelper
{

using TqGame::AOT::SDK::AndroidSDKHelper::InitSdk;

template <typename Result = void, typename... Args>
Result FuncCall(const std::string& methodName, const Args&... args)
{
    return TqGame::AOT::SDK::AndroidSDKHelper::Detail::Call<Result>(methodName, args...);
}

} // namespace AndroidSDKHelper

/// A call that fails is logged, and gives empty text.
class AndroidPlatform final : public IPlatform
{
public:
    /// Starts the listener, and hands the SDK the activity.
    void Init() override;

    std::string GetUUID() override { return Ask("getGuest"); }
    void InitSDK(Text json) override { Tell("initSdk", json); }
    void GoogleLogin() override { Tell("googleLogin"); }
    void GoogleLoginOut() override { Tell("googleLoginOut"); }
    void GooglePay(Text purchaseID, Text ObfuscatedProfileId, Text ObfuscatedAccountId, Text ProductType) override
    {
        Tell("googlePay", purchaseID, ObfuscatedProfileId, ObfuscatedAccountId, ProductType);
    }
    void GooglePayAddOrder() override { Tell("googlePayAddOrder"); }
    std::string GoogleGetPrice(Text purchaseID) override { return Ask("googleGetPrice", purchaseID); }
    std::string GetGoogleReferrerDetails() override { return Ask("getGoogleReferrerDetails"); }
    void FacebookLogin() override { Tell("facebookLogin"); }
    void FacebookLoginOut() override { Tell("facebookLoginOut"); }
    void FacebookFastLogin() override { Tell("facebookFastLogin"); }
    void reportEvent(Text eventName, Text eventValue) override { Tell("reportEvent", eventName, eventValue); }
    void FacebookLogAppEvent1(Text eventName, Text valueToSum, Text eventValues) override
    {
        Tell("facebookLogAppEvent1", eventName, valueToSum, eventValues);
    }
    void FacebookLogAppEvent2(Text eventName) override { Tell("facebookLogAppEvent2", eventName); }
    void FacebookLogAppEvent3(Text eventName, Text valueToSum) override
    {
        Tell("facebookLogAppEvent3", eventName, valueToSum);
    }
    void FacebookLogAppEvent4(Text eventName, Text eventValues) override
    {
        Tell("facebookLogAppEvent4", eventName, eventValues);
    }
    void setAdditionalData(Text eventkey, Text eventValue) override { Tell("setAdditionalData", eventkey, eventValue); }
    std::string GetAppsFlayerUID() override { return Ask("getAppsFlayerUID"); }
    void setCustomerUserId(Text id) override { Tell("setCustomerUserId", id); }
    std::string getCustomerUserId() override { return Ask("getCustomerUserId"); }
    void showSDKActivity() override { Tell("showSDKActivity"); }
    void closeSDKActivity() override { Tell("closeSDKActivity"); }

private:
    static void Tell(Text method, const auto&... args) { AndroidSDKHelper::FuncCall(method, args...); }
    static std::string Ask(Text method, const auto&... args)
    {
        return AndroidSDKHelper::FuncCall<std::string>(method, args...);
    }
};

} // namespace Platform
