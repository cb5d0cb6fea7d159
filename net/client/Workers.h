#pragma once

#include "net/protocol/Framing.h"

#include <chrono>

namespace TqGame::Net
{

/// How a worker pauses between polls.
using WorkerSleep = Engine::Action<std::chrono::milliseconds>;

/// What every worker of one client is given.
struct WorkerContext
{
    Cache& Shared;
    const Debug::Debugger& Debugger;
    WorkerSleep Sleep;
};

/// One run of a worker, on one connection and on a thread of its own. A disposed ring ends it quietly; any other
/// failure is logged and becomes the connection's error code.
class WorkerTask
{
public:
    WorkerTask(const WorkerContext& context, Connection& connection);
    virtual ~WorkerTask() = default;

    void Run();

protected:
    void Write(RequestPacketBase&& packet) { Write(packet); }
    void Write(RequestPacketBase& packet);
    [[nodiscard]] std::unique_ptr<ResponsePacketBase> Read();

    Cache& m_Cache;
    const Debug::Debugger& m_Debugger;
    const WorkerSleep m_Sleep;
    Connection& m_Connection;

private:
    virtual void Work() = 0;
    [[nodiscard]] virtual ErrorCode FailureCode() const = 0;

    MemoryStream m_Frame;
    NetworkCRC32 m_NetworkCRC32;
};

template <std::derived_from<WorkerTask> Worker>
void StartWorker(const WorkerContext& context, Connection& connection)
{
    connection.StartWorker({std::make_shared<Worker>(context, connection), &WorkerTask::Run});
}

/// From the send ring to the socket.
class SendTask final : public WorkerTask
{
    using WorkerTask::WorkerTask;
    void Work() override;
    [[nodiscard]] ErrorCode FailureCode() const override { return ErrorCode::SendError; }
};

/// From the socket to the receive ring.
class ReceiveTask final : public WorkerTask
{
    using WorkerTask::WorkerTask;
    void Work() override;
    [[nodiscard]] ErrorCode FailureCode() const override { return ErrorCode::ReceiveError; }
};

/// Presents the login token.
class RequestVerifyTokenTask final : public WorkerTask
{
    using WorkerTask::WorkerTask;
    void Work() override;
    [[nodiscard]] ErrorCode FailureCode() const override { return ErrorCode::TokenError; }
};

/// Reads the answer to it, and drops the requests that it acknowledges.
class ResponseVerifyTokenTask final : public WorkerTask
{
    using WorkerTask::WorkerTask;
    void Work() override;
    [[nodiscard]] ErrorCode FailureCode() const override { return ErrorCode::TokenError; }
};

/// Sends what was not acknowledged again, and from then on requests, time syncs and heartbeats.
class SerializeTask final : public WorkerTask
{
    using WorkerTask::WorkerTask;
    void Work() override;
    [[nodiscard]] ErrorCode FailureCode() const override;

    void SendCacheRequest();
    void SendGameRequest();

    /// Writes whichever frame is due. False when none is.
    bool SendNextFrame();
    [[nodiscard]] bool CheckSyncTimeInternal() const;
    [[nodiscard]] bool CheckTickInterval() const;

    std::int32_t m_SkippedCount = 0; ///< Idle polls since the last frame.
    bool m_Resending = true;
};

/// Turns frames into responses for the main thread.
class DeserializeTask final : public WorkerTask
{
    using WorkerTask::WorkerTask;
    void Work() override;
    [[nodiscard]] ErrorCode FailureCode() const override { return ErrorCode::DeserializeError; }

    void ResponseServerHandle(ResponsePacket& packet);
    void ResponseTimeCheckHandle(const ResponseTimeCheckPacket& packet);
    void ResponseVerifyHandle(const ResponseVerifyPacket& packet);

    /// Null for an id that is not registered, or an encoding that is not known.
    [[nodiscard]] std::shared_ptr<Message> CreateMessage(std::int32_t protoNum, MessageType messageType,
                                                         Engine::Bytes bytes) const;
};

} // namespace TqGame::Net
