#include "sdk/platform/PlatformManager.h"

#include "app/managers/sdk/SDKListener.h"
#include "engine/scene/Template.h"
#include "sdk/platform/AndroidPlatform.h"

namespace Platform
{
namespace
{

namespace SDK = TqGame::AOT::SDK;

const Engine::ComponentRegistration<AndroidSDKListener> k_Listener;

std::string Join(const PlatformManager::Dictionary::value_type& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + ":" + value + "|";
    return text;
}

/// Logs the message as far as it may be. False when it should hold JSON and does not.
bool Inspect(SDKEventType type, const std::string& method, const std::string& text)
{
    using enum SDKEventType;
    if (type != GoogleLoginInfoReturn && type != FacebookLoginInfoReturn && type != GooglePlayInfoReturn)
        return true;
    const std::optional<SDK::SdkMessage> message = SDK::SdkMessage::Parse(method, text);
    if (message && type != GooglePlayInfoReturn)
        message->LogAccount();
    return message.has_value();
}

} // namespace

void AndroidPlatform::Init()
{
    AndroidSDKListener::Instance()->Startup();
    AndroidSDKHelper::InitSdk();
}

void PlatformManager::Init()
{
    if (platform)
        throw Engine::InvalidOperationException("PlatformManager init twice!");
    platform = std::make_unique<AndroidPlatform>();
    platform->Init();
}

void PlatformManager::SDKEvent(const std::optional<SDKEventData>& value) const
{
    if (OnEvent && value)
        OnEvent(*value);
}

void PlatformManager::trackRichEvent(Text eventName, const Dictionary& values)
{
    if (values)
        reportEvent(eventName, Join(*values));
}

void PlatformManager::FacebookLogAppEvent(Text eventName, const Dictionary& values)
{
    if (values)
        FacebookLogAppEvent4(eventName, Join(*values));
}

void PlatformManager::FacebookLogAppEvent(Text eventName, Text valueToSum, const Dictionary& values)
{
    if (values)
        FacebookLogAppEvent1(eventName, valueToSum, Join(*values));
}

bool AndroidSDKListener::Receive(const std::string& method, const std::string& text)
{
    const bool logged = SDK::LogPlainMessage(method, text);

    // The messages that become events are the members of the event type, by name.
    const std::optional<SDKEventType> type = Engine::ParseEnum<SDKEventType>(method);
    if (type && Inspect(*type, method, text))
        PlatformManager::Instance()->SDKEvent(SDKEventData{*type, text});
    return type || logged || method == "SetGuestDeviceId";
}

} // namespace Platform
