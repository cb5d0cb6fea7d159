#pragma once

#include "engine/core/Delegate.h"
#include "net/interface/Debugger.h"
#include "net/interface/ErrorCode.h"
#include "net/socket/ByteContainerQueue.h"
#include "net/socket/SocketBase.h"

#include <thread>

namespace TqGame::Net
{

/// The seam at which a platform may move a host to IPv6. None here does.
namespace IPv6SupportMidleware
{

/// "host&&kind".
[[nodiscard]] std::string GetIPv6(const std::string& mHost, const std::string& mPort);
void GetIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
               AddressFamily& ipType);

} // namespace IPv6SupportMidleware

/// The chunk last taken from a receive ring, and how much of it the frames so far have used.
struct ReadingPosition
{
    Chunk Bytes{};
    std::size_t Offset = 0;
    std::size_t Length = 0;
};

/// One attempt to reach the game server: a socket, a ring in each direction, and the worker threads that meet in
/// them. It is never reconnected. Main thread only, but for what the workers share.
class Connection : public Engine::TaskOwner
{
public:
    explicit Connection(const Debug::Debugger& debugger) : m_Debugger(debugger) {}
    ~Connection() { Close(); }

    /// False, with the failure logged, when the host cannot be reached. There is no time-out.
    Engine::Task<bool> ConnectAsync(std::string host, std::int32_t port);

    /// Runs `work` on a thread of its own, unless the application is quitting or the connection closed. The work
    /// must end when the socket drops or a ring is disposed.
    void StartWorker(Engine::Action<> work);

    /// When it returns, no worker of this connection is running any more.
    void Close();

    [[nodiscard]] bool Enable() const { return m_Socket && m_Socket->Connected(); }
    [[nodiscard]] std::size_t Available() const { return Socket().Available(); }
    std::size_t Send(std::span<const std::byte> buffer) const { return Socket().Send(buffer); }
    std::size_t Receive(std::span<std::byte> buffer) const { return Socket().Receive(buffer); }

    [[nodiscard]] ErrorCode Error() const { return m_Error; }

    /// The first failure stands, since the later ones only follow from it.
    void ReportError(ErrorCode error);

    /// For the client's own verdict, which overrules the workers'.
    void SetError(ErrorCode error) { m_Error = error; }

    static constexpr std::size_t k_RingSlots = 5;
    Collections::ByteContainerQueue SendQueue{k_RingSlots};
    Collections::ByteContainerQueue ReceiveQueue{k_RingSlots};

    /// Passes from the verify reader to the deserializer, so that no byte behind the verify answer is lost.
    ReadingPosition Reading;

    /// The client's estimate of server time when it last asked for the time.
    std::atomic<std::int64_t> LastSyncTimeStamp = 0;

private:
    [[nodiscard]] SocketBase& Socket() const { return Engine::Deref(m_Socket, "socket"); }
    void OpenSocket(AddressFamily family);

    const Debug::Debugger& m_Debugger;
    std::unique_ptr<SocketBase> m_Socket;
    std::atomic<ErrorCode> m_Error = ErrorCode::None;
    std::vector<std::jthread> m_Workers;
    bool m_Closed = false;
};

} // namespace TqGame::Net
