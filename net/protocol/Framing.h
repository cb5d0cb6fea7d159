#pragma once

#include "net/protocol/Cache.h"
#include "net/socket/Connection.h"

namespace TqGame::Net
{

namespace PacketFactory
{

[[nodiscard]] RequestVerifyPacket CreateRequestVerifyTokenPacket(const Cache& cache);
[[nodiscard]] RequestPacket CreateRequestPacket(Cache& cache, const Message& message);
[[nodiscard]] RequestHeartPacket CreateRequestHeartPacket(const Cache& cache);
[[nodiscard]] RequestSyncTimePacket CreateRequestSyncTimePacket(const Cache& cache);

/// Null for a type that the server does not send.
[[nodiscard]] std::unique_ptr<ResponsePacketBase> CreateResponsePacket(PacketType type);

/// Reads the length field into `size` once the stream holds it, unless `size` is known already.
[[nodiscard]] bool TryGetResponsePacketSize(MemoryStream& reader, std::int32_t& size);

/// Null until the stream holds the whole frame. A negative size, an unknown type or a frame that is too short for its
/// fields is an InvalidDataException.
[[nodiscard]] std::unique_ptr<ResponsePacketBase> TryCreateResponsePacket(MemoryStream& reader, std::int32_t size,
                                                                          NetworkCRC32& crc);

} // namespace PacketFactory

/// Between frames and the chunks of a ring. Both block on the ring, and leave their stream empty for the next frame.
namespace PacketUtility
{

void Serialize(Collections::ByteContainerQueue& queue, RequestPacketBase& packet, MemoryStream& writer,
               NetworkCRC32& crc);

/// The next frame. The stream grows only as bytes arrive, whatever length the frame states. A wrong checksum is an
/// InvalidDataException.
[[nodiscard]] std::unique_ptr<ResponsePacketBase> Deserialize(Collections::ByteContainerQueue& queue,
                                                              MemoryStream& reader, NetworkCRC32& crc,
                                                              ReadingPosition& position);

} // namespace PacketUtility
} // namespace TqGame::Net
