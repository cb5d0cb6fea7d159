/*
 * Lays out the packets' fields and handles their checksums. For a request, PreProcessing computes
 * Size, Write emits the fields, and PostProcessing, where there is a checksum, overwrites its
 * placeholder. For a response, Read fills the fields first and PostProcessing then sets Valid. The
 * fields given to SizeWith must match those in Write, or the receiver would cut the stream in the
 * wrong place.
 */
#include "net/protocol/Packets.h"

#include "engine/core/Format.h"

namespace TqGame::Net
{
namespace
{

/// The Size of a frame with these fields behind its type byte, and then `payload` bytes.
template <typename... Fields>
std::int32_t SizeWith(std::size_t payload, const Fields&...)
{
    // Only the types of the fields count, not their values, and Size itself is left out. Two
    // eight-byte fields and a payload of 10 give 1 + 16 + 10 = 27.
    const std::size_t size = sizeof(PacketType) + (sizeof(Fields) + ...) + payload;
    if (!std::in_range<std::int32_t>(size))
        throw Engine::ArgumentOutOfRangeException("The frame is too long for its length field.");
    return static_cast<std::int32_t>(size);
}

std::int64_t ChecksumOf(MemoryStream& frame, NetworkCRC32& crc)
{
    // Requests and responses share this starting offset, and bytes ahead of it are not covered.
    frame.Seek(FrameOffset::k_Checksummed);
    return crc.getChecksum(frame);
}

std::int64_t WriteChecksum(MemoryStream& frame, NetworkCRC32& crc)
{
    const std::int64_t checksum = ChecksumOf(frame, crc);
    // The checksum is the first field behind the type. It is written as eight bytes, so the
    // placeholder must be as wide, or the next field would be overwritten.
    frame.Seek(FrameOffset::k_Fields);
    frame.Write(checksum);
    return checksum;
}

} // namespace

void RequestVerifyPacket::PreProcessing(MemoryStream&)
{
    Size = SizeWith(Token.size(), CRC32, ResponseAck);
}

void RequestVerifyPacket::Write(MemoryStream& writer) const
{
    writer.Write(Size, PacketType(), CRC32, ResponseAck);
    writer.WriteBytes(Token);
}

void RequestVerifyPacket::PostProcessing(MemoryStream& writer, NetworkCRC32& crc)
{
    CRC32 = WriteChecksum(writer, crc);
}

std::string RequestVerifyPacket::ToString() const
{
    return Engine::Format("ResponseAck :{0}", ResponseAck);
}

void RequestPacket::PreProcessing(MemoryStream&)
{
    // Stands in for the four-byte content length that Write emits; only its type matters.
    const std::int32_t contentLength = 0;
    Size = SizeWith(Content.size(), CRC32, Pid, ResponseAck, Space, contentLength, messageId);
}

void RequestPacket::Write(MemoryStream& writer) const
{
    writer.Write(Size, PacketType(), CRC32, Pid, ResponseAck, Space, static_cast<std::int32_t>(Content.size()),
                 messageId);
    writer.WriteBytes(Content);
}

void RequestPacket::PostProcessing(MemoryStream& writer, NetworkCRC32& crc)
{
    CRC32 = WriteChecksum(writer, crc);
}

std::string RequestPacket::ToString() const
{
    return Engine::Format("协议号: {0}, ResponseAck:{1}, RequestAck:{2}", messageId, ResponseAck, RequestAck);
}

void RequestHeartPacket::PreProcessing(MemoryStream&)
{
    // This frame has neither a checksum field nor a payload.
    Size = SizeWith(0, Pid, ServerAck);
}

void RequestSyncTimePacket::PreProcessing(MemoryStream&)
{
    Size = SizeWith(0, Pid);
}

void ResponseVerifyPacket::PostProcessing(MemoryStream& reader, NetworkCRC32& crc)
{
    Valid = CRC32 == ChecksumOf(reader, crc);
}

std::string ResponseVerifyPacket::ToString() const
{
    return Engine::Format("RequestAck :{0}", RequestAck);
}

void ResponsePacket::Read(MemoryStream& reader)
{
    reader.Read(crc32, pGuid, RequestAck, msgPackType, msgId);
    // The content has no length field here, so it is whatever follows msgId. That requires the
    // stream to hold one frame and nothing more, which Deserialize ensures. It is copied because
    // the stream is cleared afterwards.
    const std::span<const std::byte> rest = reader.ReadToEnd();
    content.assign(rest.begin(), rest.end());
}

void ResponsePacket::PostProcessing(MemoryStream& reader, NetworkCRC32& crc)
{
    // A mismatch does not throw here; Deserialize does so when it finds Valid false.
    Valid = crc32 == ChecksumOf(reader, crc);
}

std::string ResponsePacket::ToString() const
{
    return Engine::Format("协议号: {0},crc32: {1},RequestAck:{2}", msgId, crc32, RequestAck);
}

} // namespace TqGame::Net
