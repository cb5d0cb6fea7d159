/*
 * Moves a connection's bytes and frames on worker threads. SendTask and ReceiveTask shift raw
 * bytes between the socket and two rings; the other workers write frames to the send ring or read
 * them from the receive ring, and meet the main thread through the shared cache. The verify
 * workers handle one frame each, and their answer must be in before SerializeTask and
 * DeserializeTask start. Loops end when the connection is no longer enabled or a ring is disposed.
 */
#include "net/client/Workers.h"

#include "engine/core/Format.h"
#include "net/client/Client.h"
#include "net/protocol/BinaryBuffer.h"

namespace TqGame::Net
{
namespace
{

constexpr std::chrono::milliseconds k_BusyPoll{1};
constexpr std::chrono::milliseconds k_IdlePoll{10};

/// Times come from the server, so their sums wrap rather than overflow.
std::int64_t WrappingAdd(std::uint64_t a, std::uint64_t b)
{
    return static_cast<std::int64_t>(a + b);
}

// Negative when `to` lies before `from`: 100 to 350 gives 250, 350 to 100 gives -250.
std::int64_t Elapsed(std::uint64_t from, std::uint64_t to)
{
    return static_cast<std::int64_t>(to - from);
}

} // namespace

WorkerTask::WorkerTask(const WorkerContext& context, Connection& connection)
    : m_Cache(context.Shared), m_Debugger(context.Debugger), m_Sleep(context.Sleep), m_Connection(connection)
{
}

void WorkerTask::Run()
{
    try
    {
        Work();
    }
    catch (const Exceptions::ByteContainerQueueDisposedException&)
    {
        // The connection was closed.
    }
    catch (...)
    {
        // Takes the exception in flight, so it must be called inside this handler.
        m_Debugger.LogException();
        m_Connection.ReportError(FailureCode());
    }
}

// The frame buffer and the CRC object belong to this worker, so writers on other threads share
// only the ring.
void WorkerTask::Write(RequestPacketBase& packet)
{
    PacketUtility::Serialize(m_Connection.SendQueue, packet, m_Frame, m_NetworkCRC32);
}

std::unique_ptr<ResponsePacketBase> WorkerTask::Read()
{
    return PacketUtility::Deserialize(m_Connection.ReceiveQueue, m_Frame, m_NetworkCRC32, m_Connection.Reading);
}

void SendTask::Work()
{
    Chunk chunk;
    while (m_Connection.Enable())
    {
        std::span<const std::byte> rest = m_Connection.SendQueue.Dequeue(chunk);
        while (!rest.empty() && m_Connection.Enable())
        {
            // The socket may take only part: of 1000 bytes with 600 sent, the last 400 go round
            // again.
            rest = rest.subspan(m_Connection.Send(rest));
            m_Sleep(k_BusyPoll);
        }
    }
}

void ReceiveTask::Work()
{
    Chunk chunk;
    while (m_Connection.Enable())
    {
        const bool hasBytes = m_Connection.Available() > 0;
        if (const std::size_t count = hasBytes ? m_Connection.Receive(chunk) : 0; count > 0)
            m_Connection.ReceiveQueue.Enqueue(std::span(chunk).first(count));
        m_Sleep(hasBytes ? k_BusyPoll : k_IdlePoll);
    }
}

void RequestVerifyTokenTask::Work()
{
    Write(PacketFactory::CreateRequestVerifyTokenPacket(m_Cache));
}

// One frame is read, and another kind ends the worker with TokenError. An answer with a status
// other than verified throws nothing; Verified is just false.
void ResponseVerifyTokenTask::Work()
{
    const std::unique_ptr<ResponsePacketBase> packet = Read();
    const auto* answer = dynamic_cast<const ResponseVerifyPacket*>(packet.get());
    if (answer == nullptr)
        throw Engine::InvalidDataException(
            Engine::Format("A {0} frame came before the verify answer.", packet->PacketType()));

    m_Cache.RequestAck = answer->RequestAck;
    m_Cache.Records.Acknowledge(answer->RequestAck);

    // Last: the serializer starts on this, and must not find a record that the server has already executed.
    m_Cache.Verified = answer->status == ResponseVerifyPacket::k_Verified;
}

void SerializeTask::Work()
{
    SendCacheRequest();
    // From here on a failure counts as SerializeError instead of ResendError.
    m_Resending = false;
    SendGameRequest();
}

ErrorCode SerializeTask::FailureCode() const
{
    return m_Resending ? ErrorCode::ResendError : ErrorCode::SerializeError;
}

void SerializeTask::SendCacheRequest()
{
    // From a copy, so that the records stay whole and in order if this connection drops as well.
    for (const std::shared_ptr<RequestPacket>& packet : m_Cache.Records.Copy())
    {
        if (m_Connection.Enable())
            Write(*packet);
    }
}

// Goes on without a pause while frames are due, so a backlog is not slowed by the poll; only an
// empty round sleeps.
void SerializeTask::SendGameRequest()
{
    while (m_Connection.Enable())
    {
        if (SendNextFrame())
        {
            m_SkippedCount = 0;
            continue;
        }
        m_Sleep(k_IdlePoll);
        ++m_SkippedCount;
    }
}

bool SerializeTask::SendNextFrame()
{
    if (CheckSyncTimeInternal())
    {
        // Set before the frame leaves, because the answer's round trip is measured from it.
        m_Connection.LastSyncTimeStamp = m_Cache.TimeStamp.load();
        Write(PacketFactory::CreateRequestSyncTimePacket(m_Cache));
    }
    else if (const auto message = m_Cache.Requests.TryDequeue())
    {
        const auto packet = std::make_shared<RequestPacket>(PacketFactory::CreateRequestPacket(m_Cache, **message));
        ++m_Cache.RequestAck;
        // Recorded before the write, so a request cut off by a dropped connection is still there
        // to send again on the next.
        m_Cache.Records.Add(packet);
        Write(*packet);
    }
    else if (CheckTickInterval())
    {
        Write(PacketFactory::CreateRequestHeartPacket(m_Cache));
    }
    else
    {
        return false;
    }
    return true;
}

bool SerializeTask::CheckSyncTimeInternal() const
{
    return Elapsed(m_Connection.LastSyncTimeStamp, m_Cache.TimeStamp) >= Client::SYNC_TIME_INTERVAL;
}

// 1499 empty polls make 14,990 ms and are not enough; the 1500th brings the heartbeat. Real time
// may run longer, since only the nominal sleeps are counted.
bool SerializeTask::CheckTickInterval() const
{
    return m_SkippedCount * k_IdlePoll.count() >= Client::TICK_INTERVAL;
}

void DeserializeTask::Work()
{
    while (m_Connection.Enable())
    {
        const std::unique_ptr<ResponsePacketBase> packet = Read();
        if (auto* message = dynamic_cast<ResponsePacket*>(packet.get()))
            ResponseServerHandle(*message);
        else if (const auto* time = dynamic_cast<ResponseTimeCheckPacket*>(packet.get()))
            ResponseTimeCheckHandle(*time);
        else if (const auto* verify = dynamic_cast<ResponseVerifyPacket*>(packet.get()))
            ResponseVerifyHandle(*verify);
        // A heartbeat's answer asks for nothing.
    }
}

void DeserializeTask::ResponseServerHandle(ResponsePacket& packet)
{
    std::shared_ptr<Message> message = CreateMessage(packet.msgId, packet.msgPackType, std::move(packet.content));
    // Counts unregistered messages too; content that fails to decode throws before this and is not
    // counted.
    ++m_Cache.ResponseAck;
    if (message)
        m_Cache.Responses.Enqueue(std::move(message));
    else
        m_Debugger.LogError(Engine::Format("接收到未注册的网络包, packet:{0}", packet));
}

// With the sync sent at 10,000, a clock now at 10,200 and a server time of 12,000, the clock
// becomes 12,000 + 200 / 2 = 12,100.
void DeserializeTask::ResponseTimeCheckHandle(const ResponseTimeCheckPacket& packet)
{
    // The answer is half a round trip old. The main thread advances the same clock, hence the retry.
    const auto corrected = [&](std::int64_t now) {
        return WrappingAdd(packet.TimeStamp, Elapsed(m_Connection.LastSyncTimeStamp, now) / 2);
    };
    for (std::int64_t now = m_Cache.TimeStamp; !m_Cache.TimeStamp.compare_exchange_weak(now, corrected(now));)
    {
    }
}

// Runs only after the client was verified; the error makes TokenVerifiedState end the client.
// Other statuses are ignored.
void DeserializeTask::ResponseVerifyHandle(const ResponseVerifyPacket& packet)
{
    if (packet.status == ResponseVerifyPacket::k_Refused)
        m_Connection.ReportError(ErrorCode::VerifyError);
}

// An unknown id or encoding gives null, which the caller logs and passes over; Protobuf content
// that does not parse throws and ends the worker.
std::shared_ptr<Message> DeserializeTask::CreateMessage(std::int32_t protoNum, MessageType messageType,
                                                        Engine::Bytes bytes) const
{
    const std::optional<const Message*> type = m_Cache.ResponseTypes.Find(protoNum);
    if (!type || (messageType != MessageType::Protobuf && messageType != MessageType::Binary))
        return nullptr;

    std::shared_ptr<Message> message((*type)->New());
    if (messageType == MessageType::Binary)
    {
        BinaryBuffer buffer(std::make_shared<Engine::Bytes>(std::move(bytes)));
        MessageRegistry::ReadBinary(*message, buffer);
    }
    else if (!message->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
    {
        throw Engine::InvalidDataException(Engine::Format("The content is not a {0}.", message->GetTypeName()));
    }
    return message;
}

} // namespace TqGame::Net
