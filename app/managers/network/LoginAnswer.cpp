#include "app/managers/network/LoginAnswer.h"

#include "engine/assets/Field.h"
#include "net/client/Token.h"

namespace TqGame::AOT::Net
{

using namespace Engine;

LoginAnswer LoginAnswer::Parse(std::string_view body)
{
    FieldContext context(TqGame::Net::ParseSecret("login answer", body));
    const Field answer(context);
    LoginAnswer parsed;
    parsed.state = answer["state"].As<std::int64_t>();
    if (parsed.state != k_Accepted)
        return parsed;

    parsed.currentServerMillTimes = answer["currentServerMillTimes"].As<std::int64_t>();
    for (const Field& value : answer["token"].Items())
        parsed.token.push_back(static_cast<std::byte>(value.As<std::int64_t>()));
    return parsed;
}

} // namespace TqGame::AOT::Net
