#pragma once

#include <string>

namespace Platform
{

/// One operation for each static method of the maker's SDK. Answers come back as events of the PlatformManager.
class IPlatform
{
public:
    using Text = const std::string&;

    virtual ~IPlatform() = default;

    virtual void Init() = 0;
    virtual std::string GetUUID() = 0;
    virtual void InitSDK(Text json) = 0;
    virtual void GoogleLogin() = 0;
    virtual void GoogleLoginOut() = 0;
    virtual void GooglePay(Text purchaseID, Text ObfuscatedProfileId, Text ObfuscatedAccountId, Text ProductType) = 0;
    virtual void GooglePayAddOrder() = 0;
    virtual std::string GoogleGetPrice(Text purchaseID) = 0;
    virtual std::string GetGoogleReferrerDetails() = 0;
    virtual void FacebookLogin() = 0;
    virtual void FacebookLoginOut() = 0;
    virtual void FacebookFastLogin() = 0;
    virtual void reportEvent(Text eventName, Text eventValue) = 0;
    virtual void FacebookLogAppEvent1(Text eventName, Text valueToSum, Text eventValues) = 0;
    virtual void FacebookLogAppEvent2(Text eventName) = 0;
    virtual void FacebookLogAppEvent3(Text eventName, Text valueToSum) = 0;
    virtual void FacebookLogAppEvent4(Text eventName, Text eventValues) = 0;
    virtual void setAdditionalData(Text eventkey, Text eventValue) = 0;
    virtual std::string GetAppsFlayerUID() = 0;
    virtual void setCustomerUserId(Text id) = 0;
    virtual std::string getCustomerUserId() = 0;
    virtual void showSDKActivity() = 0;
    virtual void closeSDKActivity() = 0;
};

} // namespace Platform
