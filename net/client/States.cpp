/*
 * Carries a client from opening a socket through presenting its token to exchanging messages. The
 * states hold no data: what they remember sits in the client, mainly in its cache and connection.
 * Each update returns the key of the next state, and Execute runs the exit and enter steps. A
 * connection that drops without an error leads to ReconnectState, where the owner must agree,
 * while a verify time-out goes straight back to ConnectState until its tries run out.
 */
#include "net/client/States.h"

#include "engine/core/Log.h"
#include "net/client/Client.h"

namespace TqGame::Net
{

void StateBase::Enter(std::string_view name, Client& client)
{
    Engine::Log::Info("{0} enter", name);
    OnEnter(client);
}

void StateBase::Exit(std::string_view name, Client& client)
{
    Engine::Log::Info("{0} exit", name);
    OnExit(client);
}

void FSM::AddState(std::string_view key, std::unique_ptr<StateBase> state)
{
    if (!m_States.emplace(key, std::move(state)).second)
        throw Engine::ArgumentException(Engine::Format("There already is a state {0}.", key));
}

// The first tick only enters the initial state. On a change the new key is stored before the old
// state's exit runs.
void FSM::Execute(Client& client, double deltaTime) const
{
    if (client.m_State.empty())
    {
        client.m_State = m_InitState;
        m_States.at(m_InitState)->Enter(m_InitState, client);
        return;
    }

    const std::string_view current = client.m_State;
    client.m_Duration += deltaTime;
    const std::string_view next = m_States.at(current)->Update(client, client.m_Duration, deltaTime);
    if (next == current)
        return;

    client.m_State = next;
    m_States.at(current)->Exit(current, client);
    client.m_Duration = 0;
    // The owner's code may have closed the client during the update or the exit.
    if (!client.m_Closed)
        m_States.at(next)->Enter(next, client);
}

void ConnectState::OnEnter(Client& client)
{
    client.ShowLoading();
    if (client.m_Closed)
        return;

    // The old reader ends first, or an answer that it gets late would count for the new connection.
    if (client.m_Connection)
        client.m_Connection->Close();
    // Left true from the previous connection, this would let VerifyTokenState pass at its first
    // update without an answer.
    client.m_Cache.Verified = false;

    Connection& connection = client.CreateConnection();
    Connect(connection, client).Forget();
}

// A failed attempt is noticed only by the clock: past 5 seconds without a live connection the
// client moves to ReconnectState.
std::string_view ConnectState::OnUpdate(Client& client, double duration, double)
{
    if (client.m_Connection->Enable())
        return VerifyTokenState::KEY;
    return duration > Client::WAIT_SOCKET_TIME_OUT ? ReconnectState::KEY : KEY;
}

void ConnectState::OnExit(Client& client)
{
    client.HideLoading();
}

/// As its first argument the connection owns this task, and the client owns the connection: both outlast it.
Engine::Task<> ConnectState::Connect(Connection& connection, Client& client)
{
    const bool connected = co_await connection.ConnectAsync(client.m_Cache.Host, client.m_Cache.Port);
    if (!connected)
        co_return;
    // Only failures in a row count towards the limit of 5.
    client.m_Cache.ConnectTimes = 0;
    StartWorker<SendTask>(client.m_Workers, connection);
    StartWorker<ReceiveTask>(client.m_Workers, connection);
}

void VerifyTokenState::OnEnter(Client& client)
{
    client.ShowLoading();
    ++client.m_Cache.VerifyTimes;
    StartWorker<RequestVerifyTokenTask>(client.m_Workers, *client.m_Connection);
    StartWorker<ResponseVerifyTokenTask>(client.m_Workers, *client.m_Connection);
}

std::string_view VerifyTokenState::OnUpdate(Client& client, double duration, double)
{
    if (!client.m_Connection->Enable())
        return ReconnectState::KEY;
    if (client.m_Cache.Verified)
        return TokenVerifiedState::KEY;
    if (duration <= Client::TOKEN_CHECK_MAX_WAIT_TIME)
        return KEY;
    // Time-outs 1 to 9 open a new connection; the tenth ends the client.
    return client.m_Cache.VerifyTimes < Client::TOKEN_CHECK_MAX_TRY_TIMES ? ConnectState::KEY : DisconnectState::KEY;
}

void VerifyTokenState::OnExit(Client& client)
{
    client.HideLoading();
}

void TokenVerifiedState::OnEnter(Client& client)
{
    // Started only now, because the verify reader takes its frame from the same receive ring.
    StartWorker<SerializeTask>(client.m_Workers, *client.m_Connection);
    StartWorker<DeserializeTask>(client.m_Workers, *client.m_Connection);
}

std::string_view TokenVerifiedState::OnUpdate(Client& client, double, double)
{
    // Tested before the drop, so a worker's failure ends the client instead of leading to a
    // reconnect.
    if (client.m_Connection->Error() != ErrorCode::None)
        return DisconnectState::KEY;
    if (!client.m_Connection->Enable())
        return ReconnectState::KEY;
    client.SendRequests();
    client.ReceiveResponse();
    return KEY;
}

void TokenVerifiedState::OnExit(Client& client)
{
    client.m_Connection->Close();
}

void ReconnectState::OnEnter(Client& client)
{
    Cache& cache = client.m_Cache;
    // Cleared before the callback, which may agree at once by calling Reconnect.
    cache.ReconnectConfirm = false;
    cache.Verified = false;
    cache.VerifyTimes = 0;
    ++cache.ConnectTimes;
    client.ShowLoading();
    client.OnReconnectInternal(cache.ConnectTimes);
}

std::string_view ReconnectState::OnUpdate(Client& client, double, double)
{
    // Entries 1 to 4 wait for the owner; the fifth in a row gives up.
    if (client.m_Cache.ConnectTimes < Client::RECONNECT_MAX_TIMES)
        return client.m_Cache.ReconnectConfirm ? ConnectState::KEY : KEY;
    client.m_Connection->SetError(ErrorCode::ReconnectionAttemptsLimitReached);
    return DisconnectState::KEY;
}

void ReconnectState::OnExit(Client& client)
{
    client.HideLoading();
    client.m_Cache.ReconnectConfirm = false;
}

void DisconnectState::OnEnter(Client& client)
{
    client.DisconnectInternal();
}

std::string_view DisconnectState::OnUpdate(Client&, double, double)
{
    return KEY;
}

} // namespace TqGame::Net
