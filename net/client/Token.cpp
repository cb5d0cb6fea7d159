#include "net/client/Token.h"

#include "engine/assets/Field.h"
#include "engine/core/Text.h"

namespace TqGame::Net
{
namespace
{

using namespace Engine;

std::shared_ptr<Document> ParseRecord(std::span<const std::byte> json)
{
    try
    {
        return std::make_shared<Document>("login token", AsText(json));
    }
    catch (const InvalidDataException&)
    {
        throw InvalidDataException("The login token's record is not JSON."); // the parser's message quotes its input
    }
}

} // namespace

Token Token::Parse(std::span<const std::byte> blob)
{
    constexpr std::ptrdiff_t k_CountSize = 2;
    const std::int16_t opaque =
        std::ssize(blob) < k_CountSize
            ? -1
            : static_cast<std::int16_t>(std::to_integer<int>(blob[0]) << 8 | std::to_integer<int>(blob[1]));
    if (opaque < 0 || k_CountSize + opaque > std::ssize(blob))
        throw InvalidDataException("The login token is shorter than it says.");

    FieldContext context(ParseRecord(blob.subspan(k_CountSize + opaque)));
    const Field record(context);
    Token token;
    record.Read("guid", token.guid);
    record.Read("sessionId", token.sessionId);
    record.Read("port", token.port);
    record.Read("result", token.result);
    token.host = record.ValueOr<std::optional<std::string>>("host", std::nullopt).value_or("");
    return token;
}

} // namespace TqGame::Net
