#pragma once

#include "net/protocol/MemoryStream.h"

namespace TqGame::Net
{

/// The checksum of frames: the CRC-32 of zlib and PNG or, when asked for, a plain sum. Each thread has its own.
class NetworkCRC32
{
public:
    static constexpr std::uint32_t CrcSeed = 0xFFFFFFFF;

    explicit NetworkCRC32(bool crc32 = true) : UseCRC32(crc32) {}

    /// One table step, without the inversions before and after.
    [[nodiscard]] static std::uint32_t ComputeCrc32(std::uint32_t oldCrc, std::uint8_t value);

    [[nodiscard]] std::int64_t Value() const { return m_CRC; }
    void SetValue(std::int64_t value) { m_CRC = static_cast<std::uint32_t>(value); }
    void Reset() { m_CRC = 0; }

    /// Takes the low byte.
    void Update(std::int32_t value);
    void Update(std::span<const std::byte> buffer);
    void Update(std::span<const std::byte> buffer, std::int32_t offset, std::int32_t count);

    /// These end the running value, so one frame's checksum never chains into the next. The stream is read from its
    /// position on.
    [[nodiscard]] std::int64_t getChecksum(MemoryStream& stream) { return Finish(stream.ReadToEnd()); }
    [[nodiscard]] std::int64_t getChecksum(std::span<const std::byte> data, std::int32_t offset, std::int32_t count);

    const bool UseCRC32;

private:
    std::int64_t Finish(std::span<const std::byte> rest);

    std::uint32_t m_CRC = 0;
};

} // namespace TqGame::Net
