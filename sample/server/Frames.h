#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The server's side of the game protocol. It is written apart from the client's, so that a mistake made in both
// cannot go unnoticed: every frame is a 4-byte big-endian count of the bytes behind it, a type byte and its fields.
namespace Sample::Wire
{

enum Type : char
{
    k_Verify = 1,
    k_VerifyAnswer = 2,
    k_Message = 3,
    k_Heartbeat = 4,
    k_Time = 5
};

/// Reads big-endian fields from the front of a frame's body.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_Rest(bytes) {}

    /// Nothing when fewer than `width` bytes are left.
    std::optional<std::uint64_t> Number(int width);
    std::string_view Rest() { return std::exchange(m_Rest, {}); }

private:
    std::string_view m_Rest;
};

[[nodiscard]] std::string BigEndian(std::uint64_t value, int width);

/// The CRC-32 of `fields` in 8 bytes, and the fields.
[[nodiscard]] std::string Checked(const std::string& fields);

/// True when the body of a frame begins with the right checksum of what follows it. Takes the checksum off.
[[nodiscard]] bool TakeChecksum(Reader& body);

[[nodiscard]] std::string Frame(Type type, const std::string& fields);

/// The id of a message with that full name: h = 31 h + c over its UTF-16 units, less each "C2Game" and the
/// character after it.
[[nodiscard]] std::int32_t MessageId(std::string_view fullName);

/// Collects bytes as they arrive and cuts them into frames.
class Splitter
{
public:
    void Add(std::string_view bytes) { m_Received += bytes; }

    /// The type byte and the fields of the next whole frame. A frame that states a length below 1 is an error.
    std::optional<std::string> Next();

    [[nodiscard]] bool Broken() const { return m_Broken; }

private:
    std::string m_Received;
    bool m_Broken = false;
};

} // namespace Sample::Wire
