/*
 * Splits a login token into an opaque prefix and a JSON object, and reads the client's fields from
 * the object. Parser errors are replaced by one that names only the document.
 */
#include "net/client/Token.h"

#include "engine/assets/Field.h"
#include "engine/core/Text.h"

namespace TqGame::Net
{

using namespace Engine;

std::shared_ptr<Document> ParseSecret(const std::string& name, std::string_view json)
{
    try
    {
        return std::make_shared<Document>(name, json);
    }
    catch (const InvalidDataException&)
    {
        throw InvalidDataException(name + ": not JSON.");
    }
}

Token Token::Parse(std::span<const std::byte> blob)
{
    constexpr std::ptrdiff_t k_CountSize = 2;
    // For example 00 03 gives 3, so the JSON starts at byte 5. A count from 80 00 up turns
    // negative and is refused, as is a blob under two bytes.
    const std::int16_t opaque =
        std::ssize(blob) < k_CountSize
            ? -1
            : static_cast<std::int16_t>(std::to_integer<int>(blob[0]) << 8 | std::to_integer<int>(blob[1]));
    if (opaque < 0 || k_CountSize + opaque > std::ssize(blob))
        throw InvalidDataException("The login token is shorter than it says.");

    FieldContext context(ParseSecret("login token", AsText(blob.subspan(k_CountSize + opaque))));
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
