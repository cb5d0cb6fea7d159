// A callback message from the SDK: the method's name, a zero byte, and its JSON.

#include "app/managers/sdk/SDKListener.h"
#include "fuzz/Fuzz.h"

using namespace TqGame::AOT::SDK;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        const std::string_view input = Fuzz::Text(data, size);
        const std::size_t split = std::min(input.find('\0'), input.size());
        const std::string method(input.substr(0, split));
        // With no zero byte, split is the size, and split + 1 would make substr throw. Clamped,
        // "abc" gives the method "abc" and empty JSON, while "a", a zero byte and "{}" give split
        // 1 and both parts.
        const std::string json(input.substr(std::min(split + 1, input.size())));
        (void)LogPlainMessage(method, json);
        if (const std::optional<SdkMessage> message = SdkMessage::Parse(method, json))
        {
            (void)message->Text("token");
            (void)message->Integer("code");
            message->LogAccount();
        }
    });
}
