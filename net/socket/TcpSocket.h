#pragma once

#include "net/socket/SocketBase.h"

#include <shared_mutex>

namespace TqGame::Net
{

class TcpSocket final : public SocketBase, public Engine::TaskOwner
{
public:
    explicit TcpSocket(AddressFamily family);
    ~TcpSocket() override { Close(); }

    /// The first address of that family for a name or a numeric address. A name is looked up off the main thread.
    static Engine::Task<std::string> Resolve(std::string host, AddressFamily family);

    [[nodiscard]] std::size_t Available() const override;
    [[nodiscard]] bool Connected() const override { return m_Connected; }
    [[nodiscard]] bool Blocking() const override;
    void SetBlocking(bool blocking) override;
    [[nodiscard]] bool NoDelay() const override;
    void SetNoDelay(bool noDelay) override;
    [[nodiscard]] std::int32_t SendBufferSize() const override;
    void SetSendBufferSize(std::int32_t size) override;
    [[nodiscard]] std::int32_t ReceiveBufferSize() const override;
    void SetReceiveBufferSize(std::int32_t size) override;
    [[nodiscard]] LingerOption LingerState() const override;
    void SetLingerState(LingerOption linger) override;

    Engine::Task<> ConnectAsync(EndPoint endpoint) override;
    std::size_t Send(std::span<const std::byte> buffer) override;
    std::size_t Receive(std::span<std::byte> buffer) override;
    void Close() override;

private:
    void BeginConnect(const EndPoint& endpoint);
    [[nodiscard]] bool ConnectHasEnded() const;
    std::size_t Transferred(std::ptrdiff_t result);

    AddressFamily m_Family;
    mutable std::shared_mutex m_InUse; ///< Shared by the workers' calls, so that the number is not reused under them.
    int m_Socket;
    std::atomic<bool> m_Connected = false;
};

} // namespace TqGame::Net
