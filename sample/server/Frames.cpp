/*
 * Builds and takes apart the binary frames of the game protocol: numbers in big-endian order,
 * CRC-32 checksums, message ids and the cutting of a byte stream into frames.
 */
#include "sample/server/Frames.h"

#include "engine/core/Text.h"

#include <zlib.h>

namespace Sample::Wire
{
namespace
{

constexpr int k_LengthSize = 4;
constexpr int k_ChecksumSize = 8;

std::uint64_t Crc(std::string_view bytes)
{
    return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

} // namespace

std::optional<std::uint64_t> Reader::Number(int width)
{
    if (std::ssize(m_Rest) < width)
        return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | static_cast<unsigned char>(m_Rest[i]);
    m_Rest.remove_prefix(width);
    return value;
}

std::string BigEndian(std::uint64_t value, int width)
{
    std::string bytes;
    while (width-- > 0)
        bytes += static_cast<char>(value >> (8 * width));
    return bytes;
}

std::string Checked(const std::string& fields)
{
    return BigEndian(Crc(fields), k_ChecksumSize) + fields;
}

bool TakeChecksum(Reader& body)
{
    const std::optional<std::uint64_t> stated = body.Number(k_ChecksumSize);
    const std::string_view rest = body.Rest();
    // Rest() has emptied the reader, so it is set up again over the same bytes for the caller's
    // next fields.
    body = Reader(rest);
    // A body too short for a checksum leaves no stated value, which equals no number.
    return stated == Crc(rest);
}

std::string Frame(Type type, const std::string& fields)
{
    // The count takes in the type byte: three bytes of fields give 4.
    return BigEndian(fields.size() + 1, k_LengthSize) + static_cast<char>(type) + fields;
}

std::int32_t MessageId(std::string_view fullName)
{
    constexpr std::u16string_view k_Prefix = u"C2Game";
    const std::u16string name = Engine::ToUtf16(fullName);
    std::uint32_t hash = 0;
    for (std::size_t at = 0; at < name.size();)
    {
        if (std::u16string_view(name).substr(at).starts_with(k_Prefix))
        {
            // Skips seven units: "C2Game.AB" hashes as "AB", 65 * 31 + 66 = 2081.
            at += k_Prefix.size() + 1;
            continue;
        }
        hash = hash * 31 + name[at++];
    }
    return static_cast<std::int32_t>(hash);
}

std::optional<std::string> Splitter::Next()
{
    Reader header(m_Received);
    const std::optional<std::uint64_t> length = header.Number(k_LengthSize);
    if (!length)
        return std::nullopt;
    // The count is signed on the wire.
    if (*length == 0 || *length > INT32_MAX)
    {
        // The bad bytes stay in the buffer, so each later call fails as well; Broken() tells this
        // from a frame that is merely incomplete.
        m_Broken = true;
        return std::nullopt;
    }
    if (m_Received.size() < k_LengthSize + *length)
        return std::nullopt;
    std::string frame = m_Received.substr(k_LengthSize, *length);
    m_Received.erase(0, k_LengthSize + *length);
    return frame;
}

} // namespace Sample::Wire
