#include "app/managers/network/IClient.h"

#include "engine/core/Log.h"
#include "net/client/Client.h"

namespace TqGame::AOT::Net
{
namespace
{

constexpr const char* k_LineFormat = "[网络调试]：{0}";

} // namespace

void NetworkDebugger::Log(const std::string& message)
{
    Engine::Log::Info(k_LineFormat, message);
}

void NetworkDebugger::LogError(const std::string& message)
{
    Engine::Log::Error(k_LineFormat, message);
}

void NetworkDebugger::LogWarning(const std::string& message)
{
    Engine::Log::Warning(k_LineFormat, message);
}

void NetworkDebugger::LogException(const std::exception_ptr& exception)
{
    Engine::Log::Exception(exception);
}

ServerClient::ServerClient() : m_Client(std::make_unique<TqGame::Net::Client>(std::make_shared<NetworkDebugger>())) {}

ServerClient::~ServerClient() = default;

std::int64_t ServerClient::TimeStamp() const
{
    return m_Client->TimeStamp();
}

std::int64_t ServerClient::Pid() const
{
    return m_Client->Pid();
}

void ServerClient::SetCallback(Engine::Action<std::int32_t> onReconnect, Engine::Action<ErrorCode> onError)
{
    m_Client->SetCallback(std::move(onReconnect), std::move(onError));
}

void ServerClient::Update()
{
    m_Client->Update();
}

void ServerClient::Dispose()
{
    m_Client->Dispose();
}

void ServerClient::SetMaskHandle(std::shared_ptr<IMaskable> handle)
{
    m_Client->SetMaskHandle(std::move(handle));
}

void ServerClient::ConfigDebugMode(bool enable)
{
    m_Client->ConfigDebugMode(enable);
}

void ServerClient::Reconnect()
{
    m_Client->Reconnect();
}

bool ServerClient::Connect(Engine::Bytes token, std::int64_t timeStamp)
{
    return m_Client->Connect(std::move(token), timeStamp);
}

void ServerClient::Close()
{
    m_Client->Close();
}

void ServerClient::AddRequestQueue(std::shared_ptr<const Message> message)
{
    m_Client->AddRequestQueue(std::move(message));
}

void ServerClient::AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                                   TqGame::Net::ResponseCallback callback)
{
    m_Client->AddRequestQueue(std::move(message), responseType, std::move(callback));
}

TqGame::Net::Events& ServerClient::ListenersFor(const Message& responseType)
{
    return m_Client->ListenersFor(responseType);
}

} // namespace TqGame::AOT::Net
