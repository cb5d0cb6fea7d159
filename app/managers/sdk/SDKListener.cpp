/*
 * Routes messages from the Java SDK, each a method name and a text, to the SDK manager. Receive
 * first logs the text if the name is listed in k_LinePrefixes, then looks the name up in
 * k_Handlers and runs the handler found there. The handlers either pass the text on or parse it as
 * JSON through SdkMessage, and end in an answer method of SDKManager, which completes the waiting
 * request.
 */
#include "app/managers/sdk/SDKListener.h"

#include "app/managers/sdk/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

#include <nlohmann/json.hpp>

namespace TqGame::AOT::SDK
{
namespace
{

using namespace Engine;
using Text = const std::string&;

constexpr const char* k_Malformed = "The SDK's answer is malformed.";

// Being listed here is what allows a message's text into the log, so a name whose text carries a
// token must stay out. GoogleLoginError and GooglePlayError are in k_Handlers too, and are both
// logged and answered.
const std::map<std::string_view, std::string> k_LinePrefixes = {
    {"InitSDKCallback", "SDK初始化回调:"},
    {"SdkLog", "j:"},
    {"GoogleLoginError", "登录错误"},
    {"GooglePlayError", "支付错误"},
    {"GoogleCommodityPriceInQuire", "商品价格查询输出"},
    {"AppsFlyerInitSuccessOrRequestSuccess", ""},
    {"AppsFlyerInitFailOrRequestFail", ""},
};

void OnGuest(SDKManager& sdk, Text, Text id)
{
    Log::Info("游客登录返回输出 ID:"); // a guest's id is also the account's token
    sdk.LoginSuccess(SDKManager::k_GuestAccount, id, "");
}

template <std::int32_t Account>
void OnAccount(SDKManager& sdk, Text method, Text json)
{
    const std::optional<SdkMessage> message = SdkMessage::Parse(method, json);
    // A malformed answer is reported as a failure, because without any answer the login task would
    // wait for ever.
    if (!message)
        return sdk.LoginFail(k_Malformed);
    message->LogAccount();
    sdk.LoginSuccess(Account, message->Text("token"), "");
}

void OnLogin(SDKManager& sdk, Text method, Text json)
{
    const std::optional<SdkMessage> message = SdkMessage::Parse(method, json);
    if (!message)
        return sdk.LoginFail(k_Malformed);
    // Here the account type comes from the message, while OnAccount gets it from the template
    // argument chosen by the message's name.
    sdk.LoginSuccess(message->Integer("platform"), message->Text("token"), message->Text("extra"));
}

void OnPurchase(SDKManager& sdk, Text method, Text json)
{
    // The parsed fields are not passed on, as PaySuccess takes no data.
    SdkMessage::Parse(method, json) ? sdk.PaySuccess() : sdk.PayFail(k_Malformed);
}

template <auto Entry>
void Forward(SDKManager& sdk, Text, Text text)
{
    // Lets one template serve both kinds of entry: PaySuccess takes no argument and the text is
    // dropped, while PayFail receives it as its message. The choice must be made at compile time,
    // as the unused call would not compile.
    if constexpr (std::is_invocable_v<decltype(Entry), SDKManager&>)
        (sdk.*Entry)();
    else
        (sdk.*Entry)(text);
}

const std::map<std::string_view, void (*)(SDKManager&, Text method, Text text)> k_Handlers = {
    {"SetGuestDeviceId", OnGuest},
    {"GoogleLoginInfoReturn", OnAccount<SDKManager::k_GoogleAccount>},
    {"FacebookLoginInfoReturn", OnAccount<SDKManager::k_FacebookAccount>},
    {"GoogleLoginError", Forward<&SDKManager::LoginFail>},
    {"LoginSuccess", OnLogin},
    {"LoginFail", Forward<&SDKManager::LoginFail>},
    {"GooglePlayInfoReturn", OnPurchase},
    {"PaySuccess", Forward<&SDKManager::PaySuccess>},
    {"GooglePlayError", Forward<&SDKManager::PayFail>},
    {"PayFail", Forward<&SDKManager::PayFail>},
    {"LogoutSuccess", Forward<&SDKManager::LogoutSuccess>},
    {"LogoutFail", Forward<&SDKManager::LogoutFail>},
    {"RewardedVideoSuccess", Forward<&SDKManager::RewardedVideoSuccess>},
    {"RewardedVideoFail", Forward<&SDKManager::RewardedVideoFail>},
};

} // namespace

std::optional<SdkMessage> SdkMessage::Parse(const std::string& method, const std::string& json)
{
    SdkMessage message;
    // With exceptions turned off, invalid JSON yields a discarded value, which is not an object
    // either. The one check below therefore rejects broken text as well as arrays and bare
    // numbers.
    message.m_Fields = std::make_shared<Record>(Record::parse(json, nullptr, false));
    if (message.m_Fields->is_object())
        return message;
    Log::Error("The SDK message {0} is not a JSON object.", method);
    return std::nullopt;
}

std::string SdkMessage::Text(const std::string& key) const
{
    const auto member = m_Fields->find(key);
    if (member == m_Fields->end() || member->is_null() || member->is_structured())
        return {};
    // A string is taken without its JSON quotes. Other values go through ToJson, so 12 becomes
    // "12" and true becomes "true".
    return member->is_string() ? member->get<std::string>() : ToJson(*member);
}

std::int32_t SdkMessage::Integer(const std::string& key) const
{
    // Going through Text accepts both 2 and "2" as 2. Text that does not parse as a number gives
    // 0.
    return ParseNumber<std::int32_t>(Text(key)).value_or(0);
}

void SdkMessage::LogAccount() const
{
    Log::Info("登录返回输出 ID:" + Text("id") + "name:" + Text("name") + "photo:" + Text("photo"));
}

bool LogPlainMessage(const std::string& method, const std::string& text)
{
    const auto prefix = k_LinePrefixes.find(method);
    if (prefix != k_LinePrefixes.end())
        Log::Info(prefix->second + text);
    return prefix != k_LinePrefixes.end();
}

bool SDKListener::Receive(const std::string& method, const std::string& text)
{
    const bool logged = LogPlainMessage(method, text);
    const auto handler = k_Handlers.find(method);
    if (handler == k_Handlers.end())
        return logged;
    // Without a manager the message is dropped, but it still counts as received.
    if (SDKManager* sdk = ManagerBase::GetManager<SDKManager>())
        handler->second(*sdk, method, text);
    return true;
}

} // namespace TqGame::AOT::SDK
