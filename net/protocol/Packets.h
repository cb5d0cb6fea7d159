#pragma once

#include "engine/core/Type.h"
#include "net/protocol/NetworkCRC32.h"

// The frames of the game-server protocol. docs/network.md has their layout byte by byte.
namespace TqGame::Net
{

enum class PacketType : std::uint8_t
{
    REQUEST_VERIFY = 1,
    RESPONSE_VERIFY = 2,
    RESPONSE_SERVER = 3, ///< A game message, in either direction.
    HEART = 4,
    TIME_CHECK = 5
};

/// How the content of a game message from the server is encoded.
enum class MessageType : std::uint8_t
{
    Protobuf = 1,
    Binary = 2
};

enum class ProtocolMessageType : std::uint32_t
{
    Json,
    Protobuf,
    Binary
};

/// Where the fields that frames have in common begin.
namespace FrameOffset
{
inline constexpr std::size_t k_Type = 4;
inline constexpr std::size_t k_Fields = 5; ///< The checksum, in the frames that have one.
inline constexpr std::size_t k_Checksummed = 13;
} // namespace FrameOffset

class PacketBase
{
public:
    virtual ~PacketBase() = default;

    [[nodiscard]] virtual Net::PacketType PacketType() const = 0;
    [[nodiscard]] virtual std::string ToString() const = 0;
};

class RequestPacketBase : public PacketBase
{
public:
    /// Fixes Size.
    virtual void PreProcessing(MemoryStream& /*writer*/) {}
    virtual void Write(MemoryStream& writer) const = 0;

    /// Fills in the checksum of what was written.
    virtual void PostProcessing(MemoryStream& /*writer*/, NetworkCRC32& /*crc*/) {}

    std::int32_t Size = 0; ///< Bytes behind the length field.
};

class ResponsePacketBase : public PacketBase
{
public:
    virtual void PreProcessing(MemoryStream& /*reader*/) {}
    virtual void Read(MemoryStream& reader) = 0;

    /// Decides Valid.
    virtual void PostProcessing(MemoryStream& reader, NetworkCRC32& crc) = 0;

    bool Valid = false;
};

/// Gives the class `Packet` its type byte, and its name as its text.
template <typename Packet, typename Base, PacketType Kind>
class PacketOf : public Base
{
public:
    [[nodiscard]] Net::PacketType PacketType() const final { return Kind; }
    [[nodiscard]] std::string ToString() const override { return Engine::TypeName<Packet>(); }
};

struct RequestVerifyPacket final : PacketOf<RequestVerifyPacket, RequestPacketBase, PacketType::REQUEST_VERIFY>
{
    void PreProcessing(MemoryStream& writer) override;
    void Write(MemoryStream& writer) const override;
    void PostProcessing(MemoryStream& writer, NetworkCRC32& crc) override;
    [[nodiscard]] std::string ToString() const override;

    std::int64_t CRC32 = 0;
    std::int64_t ResponseAck = 0;
    Engine::Bytes Token;
};

struct RequestPacket final : PacketOf<RequestPacket, RequestPacketBase, PacketType::RESPONSE_SERVER>
{
    void PreProcessing(MemoryStream& writer) override;
    void Write(MemoryStream& writer) const override;
    void PostProcessing(MemoryStream& writer, NetworkCRC32& crc) override;
    [[nodiscard]] std::string ToString() const override;

    std::int64_t CRC32 = 0;
    std::int64_t Pid = 0;
    std::int64_t ResponseAck = 0;
    std::int64_t RequestAck = 0; ///< Its number among the client's requests. Not sent.
    std::uint8_t Space = 0;
    std::int32_t messageId = 0;
    Engine::Bytes Content;
};

struct RequestHeartPacket final : PacketOf<RequestHeartPacket, RequestPacketBase, PacketType::HEART>
{
    void PreProcessing(MemoryStream& writer) override;
    void Write(MemoryStream& writer) const override { writer.Write(Size, PacketType(), Pid, ServerAck); }

    std::int64_t Pid = 0;
    std::int64_t ServerAck = 0;
};

struct RequestSyncTimePacket final : PacketOf<RequestSyncTimePacket, RequestPacketBase, PacketType::TIME_CHECK>
{
    void PreProcessing(MemoryStream& writer) override;
    void Write(MemoryStream& writer) const override { writer.Write(Size, PacketType(), Pid); }

    std::int64_t Pid = 0;
};

struct ResponseVerifyPacket final : PacketOf<ResponseVerifyPacket, ResponsePacketBase, PacketType::RESPONSE_VERIFY>
{
    static constexpr std::int32_t k_Refused = 0;
    static constexpr std::int32_t k_Verified = 1;

    void Read(MemoryStream& reader) override { reader.Read(CRC32, RequestAck, Pid, status); }
    void PostProcessing(MemoryStream& reader, NetworkCRC32& crc) override;
    [[nodiscard]] std::string ToString() const override;

    std::int64_t CRC32 = 0;
    std::int64_t RequestAck = 0;
    std::int64_t Pid = 0;
    std::int32_t status = 0;
};

struct ResponsePacket final : PacketOf<ResponsePacket, ResponsePacketBase, PacketType::RESPONSE_SERVER>
{
    void Read(MemoryStream& reader) override;
    void PostProcessing(MemoryStream& reader, NetworkCRC32& crc) override;
    [[nodiscard]] std::string ToString() const override;

    std::int64_t crc32 = 0;
    std::int64_t pGuid = 0;
    std::int64_t RequestAck = 0;
    MessageType msgPackType{};
    std::int32_t msgId = 0;
    Engine::Bytes content;
};

struct ResponseHeartPacket final : PacketOf<ResponseHeartPacket, ResponsePacketBase, PacketType::HEART>
{
    void Read(MemoryStream& reader) override { reader.Read(pGuid, serverAck); }
    void PostProcessing(MemoryStream&, NetworkCRC32&) override { Valid = true; }

    std::int64_t pGuid = 0;
    std::int64_t serverAck = 0;
};

struct ResponseTimeCheckPacket final : PacketOf<ResponseTimeCheckPacket, ResponsePacketBase, PacketType::TIME_CHECK>
{
    void Read(MemoryStream& reader) override { reader.Read(Pid, TimeStamp); }
    void PostProcessing(MemoryStream&, NetworkCRC32&) override { Valid = true; }

    std::int64_t Pid = 0;
    std::int64_t TimeStamp = 0; ///< Server time in milliseconds.
};

} // namespace TqGame::Net
