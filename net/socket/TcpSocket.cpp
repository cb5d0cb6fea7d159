/*
 * Implements the stream socket on POSIX calls. Connecting starts without blocking and is then
 * polled once a frame, while Send and Receive may block a worker thread. These two hold m_InUse
 * shared and Close takes it alone, so the descriptor is not closed in the middle of a call.
 * Failures during set-up throw, but a failed transfer returns 0 and clears m_Connected.
 */
#include "net/socket/TcpSocket.h"

#include "engine/core/Format.h"
#include "engine/jobs/Jobs.h"
#include "engine/tasks/Wait.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <mutex>

namespace TqGame::Net
{
namespace
{

using namespace Engine;
using AddressList = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

int NativeFamily(AddressFamily family)
{
    return family == AddressFamily::IPv6 ? AF_INET6 : AF_INET;
}

[[noreturn]] void ThrowSocketError(int error)
{
    throw IOException("Socket error: " + std::generic_category().message(error));
}

// Wraps a call that reports failure as a negative result with the reason in errno. Other results
// pass through, so it can stand inside an expression, as in the constructor.
int Check(int result)
{
    if (result < 0)
        ThrowSocketError(errno);
    return result;
}

template <typename T>
T GetOption(int socket, int level, int name)
{
    T value{};
    socklen_t size = sizeof value;
    Check(getsockopt(socket, level, name, &value, &size));
    return value;
}

template <typename T>
void SetOption(int socket, int level, int name, T value)
{
    Check(setsockopt(socket, level, name, &value, sizeof value));
}

/// Null when the host has no address of that family.
AddressList LookUp(const std::string& host, std::int32_t port, AddressFamily family, int flags)
{
    const addrinfo hints{.ai_flags = flags, .ai_family = NativeFamily(family), .ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    const bool found = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &first) == 0;
    // After a failed look-up the out pointer is not relied on. A null list is never passed to
    // freeaddrinfo, because unique_ptr skips its deleter for null.
    return {found ? first : nullptr, freeaddrinfo};
}

std::string FirstAddressOf(const std::string& host, AddressFamily family)
{
    // Port 0 is only a filler, since just the host part of the address is turned into text.
    const AddressList list = LookUp(host, 0, family, 0);
    std::array<char, NI_MAXHOST> text{};
    if (!list ||
        getnameinfo(list->ai_addr, list->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST) != 0)
        throw IOException(Format("The host '{0}' has no {1} address.", host, family));
    return text.data();
}

} // namespace

std::unique_ptr<SocketBase> SocketFactory::CreateSocket(AddressFamily family, SocketBaseType kind)
{
    return kind == SocketBaseType::TCP ? std::make_unique<TcpSocket>(family) : nullptr;
}

TcpSocket::TcpSocket(AddressFamily family)
    : m_Family(family), m_Socket(Check(socket(NativeFamily(family), SOCK_STREAM | SOCK_CLOEXEC, 0)))
{
}

Task<std::string> TcpSocket::Resolve(std::string host, AddressFamily family)
{
    // AI_NUMERICHOST rules out a name look-up, so this test does not wait on the network. A
    // numeric address comes back as it was given.
    if (LookUp(host, 0, family, AI_NUMERICHOST))
        co_return host;

    // The job captures copies of the host, the family and this pointer. It can therefore still
    // write its result if the coroutine is gone by the time the look-up ends.
    const auto address = std::make_shared<std::string>();
    const Task<> lookUp = Jobs::Run([=] { *address = FirstAddressOf(host, family); });
    co_await lookUp;
    co_return *address;
}

std::size_t TcpSocket::Available() const
{
    // Keeps Close from taking the descriptor away between the test and the ioctl. After Close the
    // answer is 0.
    const std::shared_lock lock(m_InUse);
    int count = 0;
    if (m_Socket >= 0)
        Check(ioctl(m_Socket, FIONREAD, &count));
    return static_cast<std::size_t>(count);
}

bool TcpSocket::Blocking() const
{
    return (Check(fcntl(m_Socket, F_GETFL)) & O_NONBLOCK) == 0;
}

void TcpSocket::SetBlocking(bool blocking)
{
    // FIONBIO expects non-zero for a non-blocking socket, hence the inversion.
    int nonBlocking = !blocking;
    Check(ioctl(m_Socket, FIONBIO, &nonBlocking));
}

bool TcpSocket::NoDelay() const
{
    return GetOption<int>(m_Socket, IPPROTO_TCP, TCP_NODELAY) != 0;
}

void TcpSocket::SetNoDelay(bool noDelay)
{
    SetOption<int>(m_Socket, IPPROTO_TCP, TCP_NODELAY, noDelay);
}

std::int32_t TcpSocket::SendBufferSize() const
{
    return GetOption<int>(m_Socket, SOL_SOCKET, SO_SNDBUF);
}

void TcpSocket::SetSendBufferSize(std::int32_t size)
{
    SetOption(m_Socket, SOL_SOCKET, SO_SNDBUF, size);
}

std::int32_t TcpSocket::ReceiveBufferSize() const
{
    return GetOption<int>(m_Socket, SOL_SOCKET, SO_RCVBUF);
}

void TcpSocket::SetReceiveBufferSize(std::int32_t size)
{
    SetOption(m_Socket, SOL_SOCKET, SO_RCVBUF, size);
}

LingerOption TcpSocket::LingerState() const
{
    const auto state = GetOption<linger>(m_Socket, SOL_SOCKET, SO_LINGER);
    return {state.l_onoff != 0, state.l_linger};
}

void TcpSocket::SetLingerState(LingerOption state)
{
    SetOption(m_Socket, SOL_SOCKET, SO_LINGER, linger{state.Enabled, state.Seconds});
}

Task<> TcpSocket::ConnectAsync(EndPoint endpoint)
{
    // The loop waits a frame before its first poll, so even a connect that succeeds at once ends
    // in a later frame.
    BeginConnect(endpoint);
    do
        co_await NextFrame();
    while (!ConnectHasEnded());

    // The poll also ends for a connect that failed. SO_ERROR tells the two apart, with 0 for
    // success.
    if (const int error = GetOption<int>(m_Socket, SOL_SOCKET, SO_ERROR); error != 0)
        ThrowSocketError(error);
    m_Connected = true;
}

std::size_t TcpSocket::Send(std::span<const std::byte> buffer)
{
    const std::shared_lock lock(m_InUse);
    // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE, which ends the
    // process by default. A call interrupted by a signal is repeated.
    return Transferred(TEMP_FAILURE_RETRY(send(m_Socket, buffer.data(), buffer.size(), MSG_NOSIGNAL)));
}

std::size_t TcpSocket::Receive(std::span<std::byte> buffer)
{
    const std::shared_lock lock(m_InUse);
    return Transferred(TEMP_FAILURE_RETRY(recv(m_Socket, buffer.data(), buffer.size(), 0)));
}

void TcpSocket::Close()
{
    if (m_Socket < 0)
        return;
    m_Connected = false;
    // Has to come before the exclusive lock: a worker blocked in Send or Receive holds the lock
    // shared, and the shutdown is what makes it return and let go.
    shutdown(m_Socket, SHUT_RDWR);
    {
        const std::scoped_lock lock(m_InUse);
        close(std::exchange(m_Socket, -1));
    }
    CancelTasks();
}

void TcpSocket::BeginConnect(const EndPoint& endpoint)
{
    const AddressList address = LookUp(endpoint.Address, endpoint.Port, m_Family, AI_NUMERICHOST);
    if (!address || !std::in_range<std::uint16_t>(endpoint.Port))
        throw ArgumentException(Format("{0}:{1} is not an {2} end point.", endpoint.Address, endpoint.Port, m_Family));

    // Only the connect itself is non-blocking, so that it does not hold up the caller. Its errno
    // is saved before SetBlocking can overwrite it, and the old mode is back before any throw.
    // EINPROGRESS is the normal answer here, not a failure.
    const bool wasBlocking = Blocking();
    SetBlocking(false);
    const int error = connect(m_Socket, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
    SetBlocking(wasBlocking);
    if (error != 0 && error != EINPROGRESS)
        ThrowSocketError(error);
}

bool TcpSocket::ConnectHasEnded() const
{
    // The time-out of 0 makes poll return at once, with a count above 0 when the connect has
    // succeeded or failed.
    pollfd request{.fd = m_Socket, .events = POLLOUT};
    return poll(&request, 1, 0) > 0;
}

// Reads errno, so it must directly follow the send or recv. EAGAIN means that nothing could move
// just now: the result is 0, but the socket still counts as connected.
std::size_t TcpSocket::Transferred(std::ptrdiff_t result)
{
    if (result < 0 && errno != EAGAIN)
        m_Connected = false;
    return result < 0 ? 0 : static_cast<std::size_t>(result);
}

} // namespace TqGame::Net
