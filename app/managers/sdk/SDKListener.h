#pragma once

#include "app/managers/sdk/PlatformBase.h"
#include "engine/java/Java.h"
#include "engine/scene/Component.h"

namespace TqGame::AOT::SDK
{

/// The JSON object of an SDK message. It holds tokens, so no error here quotes it.
class SdkMessage
{
public:
    /// Nothing, after an error line that names only the message, when `json` is not an object.
    [[nodiscard]] static std::optional<SdkMessage> Parse(const std::string& method, const std::string& json);

    /// A number or truth value reads as its text too. A missing member is empty or 0.
    [[nodiscard]] std::string Text(const std::string& key) const;
    [[nodiscard]] std::int32_t Integer(const std::string& key) const;

    /// Writes who has logged in, without the token.
    void LogAccount() const;

private:
    std::shared_ptr<const Record> m_Fields;
};

/// Writes the line that goes with a message whose text is no secret. False for any other message.
bool LogPlainMessage(const std::string& method, const std::string& text);

/// Takes the SDK's messages on the object "AndroidSDKListener", and hands them to the SDK manager.
class SDKListener final : public Engine::Component, public Engine::Java::IMessageReceiver
{
public:
    bool Receive(const std::string& method, const std::string& text) override;
};

} // namespace TqGame::AOT::SDK
