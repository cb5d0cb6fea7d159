/*
 * Sets up one TCP connection and takes it down again together with its threads. ConnectAsync
 * chooses the address family, opens the socket, resolves the host and connects, turning any
 * exception into a logged false. Close has to wake every blocked worker before it can join them.
 */
#include "net/socket/Connection.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "net/socket/TcpSocket.h"

namespace TqGame::Net
{
namespace
{

constexpr std::int32_t k_SocketBufferSize = 8196;
constexpr std::string_view k_KindSeparator = "&&";

} // namespace

std::string IPv6SupportMidleware::GetIPv6(const std::string& mHost, const std::string& /*mPort*/)
{
    return mHost + "&&ipv4";
}

void IPv6SupportMidleware::GetIPType(const std::string& serverIp, const std::string& serverPorts,
                                     std::string& newServerIp, AddressFamily& ipType)
{
    const std::string answer = GetIPv6(serverIp, serverPorts);
    // Splits at the last separator, so one inside the host survives. The answer "host&&ipv4"
    // yields the kind "ipv4", and the caller gets its own host back unchanged.
    const std::size_t separator = answer.rfind(k_KindSeparator);
    const bool isIPv6 = separator != std::string::npos && answer.substr(separator + k_KindSeparator.size()) == "ipv6";
    newServerIp = isIPv6 ? answer.substr(0, separator) : serverIp;
    ipType = isIPv6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

Engine::Task<bool> Connection::ConnectAsync(std::string host, std::int32_t port)
{
    try
    {
        EndPoint endpoint{.Port = port};
        AddressFamily family{};
        IPv6SupportMidleware::GetIPType(host, "", endpoint.Address, family);
        // Comes before the first await, so a second call made while this one is still resolving is
        // already refused.
        OpenSocket(family);
        endpoint.Address = co_await TcpSocket::Resolve(endpoint.Address, family);
        co_await m_Socket->ConnectAsync(endpoint);
        co_return true;
    }
    catch (...)
    {
        m_Debugger.LogException();
    }
    co_return false;
}

void Connection::StartWorker(Engine::Action<> work)
{
    if (!m_Closed && !Engine::Application::QuitRequest())
        m_Workers.emplace_back([work = std::move(work)] { Engine::Log::Guard(work); });
}

void Connection::Close()
{
    if (std::exchange(m_Closed, true))
        return;
    // The rings and the socket go first, since a worker may be blocked in any of them. Clearing
    // the vector then joins the threads, which would wait forever on one that was not woken.
    CancelTasks();
    SendQueue.Dispose();
    ReceiveQueue.Dispose();
    if (m_Socket)
    {
        m_Debugger.Log("Socket Close");
        m_Socket->Close();
    }
    m_Workers.clear();
}

void Connection::ReportError(ErrorCode error)
{
    ErrorCode none = ErrorCode::None;
    // Stores the error only while None is there. On failure the exchange writes the current value
    // into the local, which is dropped.
    m_Error.compare_exchange_strong(none, error);
}

void Connection::OpenSocket(AddressFamily family)
{
    if (m_Socket || m_Closed)
        throw Engine::InvalidOperationException("A connection connects only once.");
    m_Socket = SocketFactory::CreateSocket(family, SocketBaseType::TCP);
    m_Socket->SetBlocking(true);
    m_Socket->SetNoDelay(true);
    m_Socket->SetSendBufferSize(k_SocketBufferSize);
    m_Socket->SetReceiveBufferSize(k_SocketBufferSize);
    m_Socket->SetLingerState({.Enabled = false});
}

} // namespace TqGame::Net
