/*
 * Builds the server's frames byte by byte and runs a one-connection TCP server on loopback for a
 * test to drive. The builders nest: CheckedFrame puts a checksum before the fields, and Frame puts
 * length and type before that. A test hands the client a Token, calls TryAccept, then trades
 * frames through TryReadFrame and Send, with Wait between tries.
 */
#pragma once

#include "engine/core/Text.h"
#include "engine/io/File.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <string>
#include <utility>

// The server's side of the wire, written without any of the client's code so that their mistakes cannot cancel.
namespace Testing
{

// Most significant byte first: 258 at width 4 gives 00 00 01 02. A negative argument arrives
// sign-extended, so -1 at width 8 gives eight ff bytes.
inline std::string BigEndian(std::uint64_t value, int width)
{
    std::string bytes;
    while (width-- > 0)
        bytes += static_cast<char>(value >> (8 * width));
    return bytes;
}

inline std::string Frame(char type, const std::string& fields)
{
    // The length counts the type byte and the fields but not its own four bytes, so 16 bytes of
    // fields give 17.
    return BigEndian(fields.size() + 1, 4) + type + fields;
}

inline std::string CheckedFrame(char type, const std::string& fields)
{
    // The checksum covers the fields alone and takes eight bytes, the upper four of them zero.
    return Frame(type, BigEndian(crc32_z(0, reinterpret_cast<const Bytef*>(fields.data()), fields.size()), 8) + fields);
}

inline std::string VerifyAnswer(std::int64_t requestAck, int status = 1)
{
    return CheckedFrame(2, BigEndian(requestAck, 8) + BigEndian(7, 8) + BigEndian(status, 4));
}

inline std::string MessageFrame(std::string_view name, const std::string& content, char encoding = 1)
{
    // Unsigned, so a long name wraps around; "Foo" gives 70822.
    std::uint32_t id = 0;
    for (const char letter : name)
        id = id * 31 + letter;
    return CheckedFrame(3, BigEndian(7, 8) + BigEndian(0, 8) + encoding + BigEndian(id, 4) + content);
}

/// What a game request carries behind its header.
inline std::string ContentOf(const std::string& request)
{
    // 4 + 1 + 8 + 8 + 8 + 1 + 4 + 4 bytes stand before the content, counted from the length prefix
    // on.
    return request.substr(38);
}

/// A listening socket on loopback with at most one connection. Nothing here waits but Send and Wait.
class Peer
{
public:
    Peer()
    {
        // The port stays 0, so the system picks a free one, and getsockname reads it back for
        // Token.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        if (bind(m_Listener, raw, size) != 0 || listen(m_Listener, 16) != 0 || getsockname(m_Listener, raw, &size) != 0)
            throw std::runtime_error("Cannot listen on loopback.");
        m_Port = ntohs(address.sin_port);
    }

    Peer(const Peer&) = delete;

    ~Peer()
    {
        Reset();
        StopListening();
    }

    /// A login token that leads here, for player 7.
    [[nodiscard]] Engine::Bytes Token(const std::string& host = "127.0.0.1", int result = 1) const
    {
        const std::string blob = BigEndian(6, 2) + R"(SECRET{"guid":7,"sessionId":9,"host":")" + host + R"(","port":)" +
                                 std::to_string(m_Port) + R"(,"result":)" + std::to_string(result) + "}";
        return {Engine::AsBytes(blob).begin(), Engine::AsBytes(blob).end()};
    }

    /// Takes a waiting connection in place of the current one.
    bool TryAccept()
    {
        const int accepted = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0)
            return false;
        // Must come before the assignment, since it closes whatever m_Connection names and drops
        // the old connection's unread bytes.
        Reset();
        m_Connection = accepted;
        const int on = 1;
        setsockopt(m_Connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return true;
    }

    std::optional<std::string> TryReadFrame()
    {
        std::array<char, 4096> buffer;
        // The target moves: it is 4 until the length prefix is in, then the whole frame. A count
        // of 0 or -1 ends the loop, and a partial frame stays in m_Received for the next call.
        for (ssize_t count = 1; count > 0 && m_Received.size() < FrameLength();)
        {
            count = recv(m_Connection, buffer.data(), buffer.size(), MSG_DONTWAIT);
            m_Received.append(buffer.data(), std::max<ssize_t>(count, 0));
        }
        const std::size_t length = FrameLength();
        if (m_Received.size() < length)
            return std::nullopt;
        std::string frame = m_Received.substr(0, length);
        m_Received.erase(0, length);
        return frame;
    }

    void Wait(int milliseconds) const
    {
        // With no connection, a client waiting on the listener ends the wait.
        pollfd request{.fd = m_Connection < 0 ? m_Listener : m_Connection, .events = POLLIN};
        poll(&request, 1, milliseconds);
    }

    void Send(std::string_view bytes) const { send(m_Connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Drops the connection as a failing network would, with whatever was still on its way.
    void Reset()
    {
        if (m_Connection < 0)
            return;
        // Lingering for zero seconds makes close send a reset and discard unsent data, instead of
        // the orderly end.
        const linger abort{1, 0};
        setsockopt(m_Connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close(std::exchange(m_Connection, -1));
        m_Received.clear();
    }

    void StopListening()
    {
        if (m_Listener >= 0)
            close(std::exchange(m_Listener, -1));
    }

private:
    // Size of the next frame with its prefix: 00 00 00 09 gives 13. Fewer than four bytes give 4,
    // which asks for the prefix first.
    [[nodiscard]] std::size_t FrameLength() const
    {
        std::size_t length = 0;
        for (std::size_t i = 0; i < 4 && m_Received.size() >= 4; ++i)
            length = length << 8 | static_cast<unsigned char>(m_Received[i]);
        return length + 4;
    }

    int m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int m_Connection = -1;
    int m_Port = 0;
    std::string m_Received;
};

} // namespace Testing
