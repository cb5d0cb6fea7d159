#include "net/client/Client.h"

#include "engine/core/Time.h"
#include "foundation/collections/ObjectPool.h"
#include "net/client/States.h"
#include "net/client/Token.h"
#include "net/protocol/Common.h"

#include <cmath>

namespace TqGame::Net
{
namespace
{

using namespace Engine;

TqGame::Collections::ObjectPool<ResponseEntry> s_Pool([] { return std::make_shared<ResponseEntry>(); });

void SleepThread(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

/// Unlike a ScopeExit, this lets `after` throw: it calls into the scripts too.
template <typename Work, typename After>
void RunThen(Work work, After after)
{
    try
    {
        work();
    }
    catch (...)
    {
        after();
        throw;
    }
    after();
}

} // namespace

std::shared_ptr<ResponseEntry> ResponseEntry::Create()
{
    return s_Pool.Get();
}

void ResponseEntry::Recycle(std::shared_ptr<ResponseEntry> item)
{
    Deref(item, "entry").Callback = nullptr;
    s_Pool.Release(std::move(item));
}

Client::Client(std::shared_ptr<Interface::IDebugHandler> handler, WorkerSleep sleep)
    : m_Debugger(std::move(handler)), m_Workers{m_Cache, m_Debugger, sleep ? std::move(sleep) : SleepThread}
{
}

Client::~Client()
{
    Log::Guard([this] { Dispose(); });
}

void Client::Update()
{
    const double now = Time::RealtimeSinceStartup();
    const double deltaTime = now - std::exchange(m_LastTime, now);
    AdvanceServerTime(deltaTime);
    if (m_Machine && !m_Closed)
        m_Machine->Execute(*this, deltaTime);
}

bool Client::Connect(Bytes tokenBytes, std::int64_t timeStamp)
{
    if (m_Machine || m_Closed)
        return false;

    Token token = Token::Parse(tokenBytes);
    m_Cache.Record(std::move(token.host), token.port, std::move(tokenBytes));
    m_Cache.TimeStamp = timeStamp;
    m_LastTime = Time::RealtimeSinceStartup();
    m_UncountedMilliseconds = 0;
    if (token.result != Token::k_Valid)
        return false;

    m_Cache.Pid = token.guid;
    InitMachine();
    return true;
}

void Client::SetCallback(Action<std::int32_t> onReconnect, Action<ErrorCode> onError)
{
    m_OnReconnect = std::move(onReconnect);
    m_OnError = std::move(onError);
}

void Client::Close()
{
    m_Closed = true;
    if (m_Connection)
        m_Connection->Close();
    RunThen([this] { HideAllLoading(); }, [this] { m_Loading = nullptr; });
}

void Client::Dispose()
{
    const std::shared_ptr<Interface::IMaskable> mask = m_Loading;
    Close();
    if (mask)
        mask->Dispose();
}

void Client::AddRequestQueue(std::shared_ptr<const Message> message)
{
    if (!message)
        throw ArgumentNullException("message");
    m_RequestBuffers.push(std::move(message));
}

void Client::AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                             ResponseCallback callback)
{
    AddRequestQueue(std::move(message));
    std::shared_ptr<ResponseEntry> entry = ResponseEntry::Create();
    entry->Callback = std::move(callback);
    m_ResponseCallback[typeid(responseType)].push(std::move(entry));
    RegisterType(responseType);
    ShowLoading();
}

Events& Client::ListenersFor(const Message& responseType)
{
    RegisterType(responseType);
    return m_Events;
}

void Client::RegisterType(const Message& responseType)
{
    m_Cache.ResponseTypes.TryAdd(Common::AgreementNum(responseType, &m_Cache.Agreement), &responseType);
}

void Client::InitMachine()
{
    m_Machine = std::make_unique<FSM>(ConnectState::KEY);
    m_Machine->AddState(ConnectState::KEY, std::make_unique<ConnectState>());
    m_Machine->AddState(VerifyTokenState::KEY, std::make_unique<VerifyTokenState>());
    m_Machine->AddState(TokenVerifiedState::KEY, std::make_unique<TokenVerifiedState>());
    m_Machine->AddState(ReconnectState::KEY, std::make_unique<ReconnectState>());
    m_Machine->AddState(DisconnectState::KEY, std::make_unique<DisconnectState>());
}

void Client::AdvanceServerTime(double seconds)
{
    // The fraction is carried over: dropping it every frame would lose 4% at 60 frames a second.
    double whole = 0;
    m_UncountedMilliseconds = std::modf(m_UncountedMilliseconds + seconds * 1000, &whole);
    m_Cache.TimeStamp += TruncateToInt<std::int64_t>(whole);
}

Connection& Client::CreateConnection()
{
    m_Connection = std::make_unique<Connection>(m_Debugger);
    return *m_Connection;
}

void Client::SendRequests()
{
    for (; !m_RequestBuffers.empty(); m_RequestBuffers.pop())
        m_Cache.Requests.Enqueue(std::move(m_RequestBuffers.front()));
}

void Client::ReceiveResponse()
{
    while (const auto response = m_Closed ? std::nullopt : m_Cache.Responses.TryDequeue())
        ResponseInternal(*response);
}

void Client::ResponseInternal(const std::shared_ptr<Message>& message)
{
    const Message& response = *message;
    const auto waiting = m_ResponseCallback.find(typeid(response));
    if (waiting != m_ResponseCallback.end() && !waiting->second.empty())
    {
        const ResponseCallback callback = std::move(waiting->second.front()->Callback);
        ResponseEntry::Recycle(std::move(waiting->second.front()));
        waiting->second.pop();
        RunThen([&] { callback ? callback(message) : void(); }, [this] { HideLoading(); });
    }
    if (!m_Closed)
        m_Events.Call(message);
}

void Client::OnReconnectInternal(std::int32_t times) const
{
    if (m_OnReconnect && !m_Closed)
        m_OnReconnect(times);
}

void Client::DisconnectInternal()
{
    m_Connection->Close(); // nothing will use it again, and its workers have said their last
    RunThen([this] { m_OnError ? m_OnError(m_Connection->Error()) : void(); }, [this] { HideAllLoading(); });
}

void Client::ShowLoading()
{
    ++m_Depth;
    if (const auto mask = m_Loading)
        mask->Open();
}

void Client::HideLoading()
{
    if (const auto mask = m_Loading; --m_Depth <= 0 && mask)
        mask->Close();
}

void Client::HideAllLoading()
{
    if (const auto mask = m_Loading; std::exchange(m_Depth, 0) != 0 && mask)
        mask->Close();
}

} // namespace TqGame::Net
