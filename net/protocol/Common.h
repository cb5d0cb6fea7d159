#pragma once

#include "foundation/utils/MathUtils.h"
#include "net/protocol/Cache.h"

namespace TqGame::Net::Common
{

/// The id that names a message class on the wire: a hash of its wire name without the server's package prefix.
[[nodiscard]] std::int32_t AgreementNum(const Message& type, AgreementCache* cache);
[[nodiscard]] std::int32_t AgreementNum(std::string_view wireName);

[[nodiscard]] inline Engine::Bytes StreamToBytes(const MemoryStream& stream)
{
    return {stream.View().begin(), stream.View().end()};
}

/// In all of these, the first value is the high half.
[[nodiscard]] constexpr std::int64_t ComTwoInt32(std::int32_t x, std::int32_t y)
{
    return Utils::Int2ToLong(x, y);
}

[[nodiscard]] constexpr std::int32_t ComTwoInt16(std::int16_t x, std::int16_t y)
{
    return x << 16 | static_cast<std::uint16_t>(y);
}

[[nodiscard]] constexpr std::int32_t GetHighInt32(std::int64_t value)
{
    return Utils::LongToInt2(value).x;
}

[[nodiscard]] constexpr std::int32_t GetLowInt32(std::int64_t value)
{
    return Utils::LongToInt2(value).y;
}

[[nodiscard]] constexpr std::int64_t ServerIdAndCoordinate(std::int32_t serverId, std::int32_t row, std::int32_t col)
{
    return ComTwoInt32(serverId, ComTwoInt16(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)));
}

} // namespace TqGame::Net::Common
