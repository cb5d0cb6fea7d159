#pragma once

#include "engine/tasks/Task.h"

#include <span>
#include <string>

namespace TqGame::Net
{

enum class SocketBaseType
{
    TCP,
    ReliableUdp
};

enum class AddressFamily
{
    IPv4,
    IPv6
};

struct EndPoint
{
    std::string Address; ///< Numeric.
    std::int32_t Port = 0;
};

struct LingerOption
{
    bool Enabled = false;
    std::int32_t Seconds = 0;
};

/// A stream socket. One thread may send and another receive while the main thread closes it.
class SocketBase
{
public:
    virtual ~SocketBase() = default;

    /// Bytes that are ready to be read.
    [[nodiscard]] virtual std::size_t Available() const = 0;

    /// As of the last operation: a peer that has gone shows only when one fails.
    [[nodiscard]] virtual bool Connected() const = 0;

    [[nodiscard]] virtual bool Blocking() const = 0;
    virtual void SetBlocking(bool blocking) = 0;
    [[nodiscard]] virtual bool NoDelay() const = 0;
    virtual void SetNoDelay(bool noDelay) = 0;
    [[nodiscard]] virtual std::int32_t SendBufferSize() const = 0;
    virtual void SetSendBufferSize(std::int32_t size) = 0;
    [[nodiscard]] virtual std::int32_t ReceiveBufferSize() const = 0;
    virtual void SetReceiveBufferSize(std::int32_t size) = 0;
    [[nodiscard]] virtual LingerOption LingerState() const = 0;
    virtual void SetLingerState(LingerOption linger) = 0;

    /// Ends in a later frame; an IOException when the connect fails.
    virtual Engine::Task<> ConnectAsync(EndPoint endpoint) = 0;

    /// These return the bytes moved. On an error that is 0, and the socket is no longer connected.
    virtual std::size_t Send(std::span<const std::byte> buffer) = 0;
    virtual std::size_t Receive(std::span<std::byte> buffer) = 0;

    /// Wakes whoever is blocked in Send or Receive.
    virtual void Close() = 0;
};

namespace SocketFactory
{

/// Null for any kind but TCP.
[[nodiscard]] std::unique_ptr<SocketBase> CreateSocket(AddressFamily family, SocketBaseType kind);

} // namespace SocketFactory
} // namespace TqGame::Net
