/*
 * Builds outgoing packets from the cache and converts between frames and the chunks of a queue.
 * Serialize runs a packet's three steps in order and cuts the finished frame into chunks.
 * Deserialize collects just the bytes that one frame needs, and PacketFactory parses them once
 * they are complete. A chunk may hold the end of one frame and the start of the next, so
 * `position` carries the unread rest between calls and must stay with its queue.
 */
#include "net/protocol/Framing.h"

#include "engine/core/Format.h"
#include "net/protocol/Common.h"

namespace TqGame::Net
{

using Engine::Format;
using Engine::InvalidDataException;

RequestVerifyPacket PacketFactory::CreateRequestVerifyTokenPacket(const Cache& cache)
{
    RequestVerifyPacket packet;
    packet.Token = cache.Token;
    packet.ResponseAck = cache.ResponseAck;
    return packet;
}

RequestPacket PacketFactory::CreateRequestPacket(Cache& cache, const Message& message)
{
    RequestPacket packet;
    packet.Pid = cache.Pid;
    packet.messageId = Common::AgreementNum(message, &cache.Agreement);
    packet.ResponseAck = cache.ResponseAck;
    // RequestPacket::Write does not send this number. It stays with the packet so that
    // RequestRecords::Acknowledge can compare it. It is copied here, not advanced.
    packet.RequestAck = cache.RequestAck;

    // ByteSizeLong also stores the sizes that SerializeWithCachedSizesToArray relies on, so it
    // must come first and the message must not change in between.
    const std::size_t size = message.ByteSizeLong();
    if (!message.IsInitialized() || !std::in_range<std::int32_t>(size))
        throw InvalidDataException(Format("A {0} cannot be serialised.", message.GetTypeName()));
    packet.Content.resize(size);
    if (size > 0)
        message.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(packet.Content.data()));
    return packet;
}

RequestHeartPacket PacketFactory::CreateRequestHeartPacket(const Cache& cache)
{
    RequestHeartPacket packet;
    packet.Pid = cache.Pid;
    packet.ServerAck = cache.ResponseAck;
    return packet;
}

RequestSyncTimePacket PacketFactory::CreateRequestSyncTimePacket(const Cache& cache)
{
    RequestSyncTimePacket packet;
    packet.Pid = cache.Pid;
    return packet;
}

std::unique_ptr<ResponsePacketBase> PacketFactory::CreateResponsePacket(PacketType type)
{
    switch (type)
    {
    case PacketType::RESPONSE_VERIFY:
        return std::make_unique<ResponseVerifyPacket>();
    case PacketType::RESPONSE_SERVER:
        return std::make_unique<ResponsePacket>();
    case PacketType::HEART:
        return std::make_unique<ResponseHeartPacket>();
    case PacketType::TIME_CHECK:
        return std::make_unique<ResponseTimeCheckPacket>();
    default:
        return nullptr;
    }
}

bool PacketFactory::TryGetResponsePacketSize(MemoryStream& reader, std::int32_t& size)
{
    // Zero means that the length is not known yet, so a caller must start each frame with size 0.
    if (size != 0)
        return true;
    if (reader.Length() < Const::INT32_SIZE)
        return false;
    reader.Seek(0);
    reader.Read(size);
    return true;
}

std::unique_ptr<ResponsePacketBase> PacketFactory::TryCreateResponsePacket(MemoryStream& reader, std::int32_t size,
                                                                           NetworkCRC32& crc)
{
    // Refused before the size enters any length arithmetic, here or in Deserialize.
    if (size < 0)
        throw InvalidDataException(Format("A frame states the length {0}.", size));
    // The stated length leaves out its own four bytes: a frame that states 9 is complete at 13.
    if (reader.Length() < Const::INT32_SIZE + size)
        return nullptr;

    PacketType type{};
    reader.Seek(FrameOffset::k_Type);
    reader.Read(type);
    std::unique_ptr<ResponsePacketBase> packet = CreateResponsePacket(type);
    if (!packet)
        throw InvalidDataException(Format("The server does not send frames of type {0}.", type));

    reader.Seek(FrameOffset::k_Type);
    packet->PreProcessing(reader);
    reader.Seek(FrameOffset::k_Fields);
    packet->Read(reader);
    // Each step starts from its own offset, because the one before moved the position.
    // PostProcessing comes last since it compares the checksum field that Read has filled.
    reader.Seek(FrameOffset::k_Type);
    packet->PostProcessing(reader, crc);
    return packet;
}

void PacketUtility::Serialize(Collections::ByteContainerQueue& queue, RequestPacketBase& packet, MemoryStream& writer,
                              NetworkCRC32& crc)
{
    // Sets Size, which Write then puts at the front. PostProcessing must follow Write, because a
    // checksum can only cover bytes that are already in the stream.
    packet.PreProcessing(writer);
    writer.Seek(0);
    packet.Write(writer);
    writer.Seek(0);
    packet.PostProcessing(writer, crc);

    // The last chunk may be shorter: with a limit of 1000, a frame of 2500 bytes goes out as 1000,
    // 1000 and 500.
    for (std::size_t sent = 0; sent < writer.Length(); sent += Const::BYTES_LENGTH)
        queue.Enqueue(writer.View().subspan(sent, std::min(Const::BYTES_LENGTH, writer.Length() - sent)));
    // Write only overwrites from the start, so without this the tail of a longer frame would be
    // sent behind a shorter one.
    writer.Clear();
}

std::unique_ptr<ResponsePacketBase> PacketUtility::Deserialize(Collections::ByteContainerQueue& queue,
                                                               MemoryStream& reader, NetworkCRC32& crc,
                                                               ReadingPosition& position)
{
    std::int32_t size = 0;
    std::unique_ptr<ResponsePacketBase> packet;
    while (!PacketFactory::TryGetResponsePacketSize(reader, size) ||
           !(packet = PacketFactory::TryCreateResponsePacket(reader, size, crc)))
    {
        // A new chunk is taken only when the old one is used up and the frame still lacks bytes.
        if (position.Offset == position.Length)
        {
            position.Length = queue.Dequeue(position.Bytes).size();
            position.Offset = 0;
        }

        // Until the size is known, this asks for the length field alone.
        const std::size_t count =
            std::min(Const::INT32_SIZE + size - reader.Length(), position.Length - position.Offset);
        // Appends at the end, wherever parsing left the position. With a stated size of 20 and
        // four bytes held, the count is 4 + 20 - 4 = 20, or less if the chunk runs out first.
        reader.Seek(reader.Length());
        reader.WriteBytes(std::span(position.Bytes).subspan(position.Offset, count));
        // What lies behind the count belongs to the next frame and waits in the chunk for the next
        // call.
        position.Offset += count;
    }

    if (!packet->Valid)
        throw InvalidDataException(Format("网络包验证失败,报文内容：{0}", *packet));
    reader.Clear();
    return packet;
}

} // namespace TqGame::Net
