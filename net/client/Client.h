#pragma once

#include "net/client/IRequester.h"
#include "net/client/Workers.h"
#include "net/interface/IMaskable.h"

#include <queue>

namespace TqGame::Net
{

class FSM;

/// A callback that waits for its response. Pooled.
struct ResponseEntry
{
    [[nodiscard]] static std::shared_ptr<ResponseEntry> Create();
    static void Recycle(std::shared_ptr<ResponseEntry> item);

    ResponseCallback Callback;
};

/// The game-server client. Given a login token it connects, verifies, and keeps connecting again for as long as its
/// owner agrees; requests wait meanwhile, and those that the server has not acknowledged are sent again. Once it has
/// reported an error it is finished. Main thread only. Any callback may close or dispose it, but whoever calls Update
/// must keep it in memory until that returns.
class Client final : public IRequester
{
public:
    static constexpr std::int32_t TOKEN_CHECK_MAX_TRY_TIMES = 10;
    static constexpr float TOKEN_CHECK_MAX_WAIT_TIME = 50;        ///< Seconds, for each attempt.
    static constexpr float WAIT_SOCKET_TIME_OUT = 5;              ///< Seconds.
    static constexpr std::int64_t SYNC_TIME_INTERVAL = 1'800'000; ///< Milliseconds of server time.
    static constexpr std::int64_t TICK_INTERVAL = 15'000;         ///< Idle milliseconds before a heartbeat.
    static constexpr std::int32_t RECONNECT_MAX_TIMES = 5;

    /// Its time-outs run on the engine's real-time clock. Without `sleep`, the workers really sleep.
    explicit Client(std::shared_ptr<Interface::IDebugHandler> handler, WorkerSleep sleep = nullptr);
    ~Client() override;

    /// Once a frame. What a callback or listener throws reaches the caller; the other responses wait for the next.
    void Update();

    /// Starts connecting at the next Update. False for a token that is not valid, and for a client that has been
    /// started or closed before. A malformed token is an InvalidDataException.
    bool Connect(Engine::Bytes tokenBytes, std::int64_t timeStamp);

    /// Agrees to the attempt that the reconnect callback announced.
    void Reconnect() { m_Cache.ReconnectConfirm = true; }

    void SetMaskHandle(std::shared_ptr<Interface::IMaskable> handle) { m_Loading = std::move(handle); }
    void SetCallback(Engine::Action<std::int32_t> onReconnect, Engine::Action<ErrorCode> onError);
    void ConfigDebugMode(bool enable) { m_Debugger.ConfigDebugMode(enable); }

    /// Ends the connection and its workers for good, and takes the mask down and lets go of it.
    void Close();

    /// The same, and disposes the mask.
    void Dispose();

    [[nodiscard]] std::int64_t TimeStamp() const { return m_Cache.TimeStamp; }
    [[nodiscard]] std::int64_t Pid() const { return m_Cache.Pid; }

    void AddRequestQueue(std::shared_ptr<const Message> message) override;
    void AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                         ResponseCallback callback) override;
    Events& ListenersFor(const Message& responseType) override;

private:
    friend class ConnectState;
    friend class DisconnectState;
    friend class ReconnectState;
    friend class TokenVerifiedState;
    friend class VerifyTokenState;
    friend class FSM;

    void RegisterType(const Message& responseType);
    void InitMachine();
    void AdvanceServerTime(double seconds);
    Connection& CreateConnection();
    void SendRequests();
    void ReceiveResponse();
    void ResponseInternal(const std::shared_ptr<Message>& message);
    void OnReconnectInternal(std::int32_t times) const;
    void DisconnectInternal();

    void ShowLoading();
    void HideLoading();
    void HideAllLoading();

    Cache m_Cache;
    Debug::Debugger m_Debugger;
    WorkerContext m_Workers;
    std::unique_ptr<Connection> m_Connection;
    std::unique_ptr<FSM> m_Machine;
    std::string_view m_State; ///< Empty before the machine's first tick.
    double m_Duration = 0;    ///< Seconds in that state.
    double m_LastTime = 0;
    double m_UncountedMilliseconds = 0;
    bool m_Closed = false;

    std::queue<std::shared_ptr<const Message>> m_RequestBuffers;
    std::unordered_map<std::type_index, std::queue<std::shared_ptr<ResponseEntry>>> m_ResponseCallback;
    Events m_Events;

    std::shared_ptr<Interface::IMaskable> m_Loading;
    std::int32_t m_Depth = 0; ///< Unanswered requests, and one more while connecting, verifying or waiting to.
    Engine::Action<std::int32_t> m_OnReconnect;
    Engine::Action<ErrorCode> m_OnError;
};

} // namespace TqGame::Net
