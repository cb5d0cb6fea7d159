/*
 * Computes a checksum over bytes, either as a CRC-32 through zlib or as a plain sum. m_CRC holds
 * the CRC in its finished, inverted form, which is also what zlib takes and returns, so the Update
 * overloads can be mixed freely.
 */
#include "net/protocol/NetworkCRC32.h"

#include <zlib.h>

namespace TqGame::Net
{
namespace
{

std::span<const std::byte> Slice(std::span<const std::byte> buffer, std::int32_t offset, std::int32_t count)
{
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException("count: Count cannot be less than zero");
    // Added in 64 bits, so that a large offset and count cannot wrap past the check.
    if (offset < 0 || std::int64_t{offset} + count > std::ssize(buffer))
        throw Engine::ArgumentOutOfRangeException("offset");
    return buffer.subspan(offset, count);
}

} // namespace

std::uint32_t NetworkCRC32::ComputeCrc32(std::uint32_t oldCrc, std::uint8_t value)
{
    return get_crc_table()[(oldCrc ^ value) & 0xFF] ^ (oldCrc >> 8);
}

void NetworkCRC32::Update(std::int32_t value)
{
    // ComputeCrc32 needs the raw register, so the inversion is undone before the step and redone
    // after it. A fresh 0 thus becomes the usual start value FFFFFFFF.
    m_CRC = ComputeCrc32(m_CRC ^ CrcSeed, static_cast<std::uint8_t>(value)) ^ CrcSeed;
}

void NetworkCRC32::Update(std::span<const std::byte> buffer)
{
    if (!buffer.empty()) // a null buffer would start the library's value afresh
        m_CRC =
            static_cast<std::uint32_t>(crc32_z(m_CRC, reinterpret_cast<const Bytef*>(buffer.data()), buffer.size()));
}

void NetworkCRC32::Update(std::span<const std::byte> buffer, std::int32_t offset, std::int32_t count)
{
    Update(Slice(buffer, offset, count));
}

std::int64_t NetworkCRC32::getChecksum(std::span<const std::byte> data, std::int32_t offset, std::int32_t count)
{
    return Finish(Slice(data, offset, count));
}

std::int64_t NetworkCRC32::Finish(std::span<const std::byte> rest)
{
    if (UseCRC32)
    {
        Update(rest);
        return std::exchange(m_CRC, 0);
    }

    // The sum covers `rest` alone and ignores m_CRC. Bytes count as 0 to 255, so 01 FF gives 256.
    std::int64_t sum = 0;
    for (const std::byte byte : rest)
        sum += std::to_integer<std::int64_t>(byte);
    return sum;
}

} // namespace TqGame::Net
