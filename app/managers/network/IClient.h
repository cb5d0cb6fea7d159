#pragma once

#include "engine/assets/Asset.h"
#include "engine/io/File.h"
#include "net/client/IRequester.h"
#include "net/interface/Debugger.h"
#include "net/interface/ErrorCode.h"
#include "net/interface/IMaskable.h"

namespace TqGame::Net
{
class Client;
}

namespace TqGame::AOT::Net
{

using TqGame::Net::ErrorCode;
using TqGame::Net::Message;
using TqGame::Net::Interface::IMaskable;

/// What the network manager drives: the real client, or a game's offline stand-in for it.
class IClient : public TqGame::Net::IRequester
{
public:
    /// Server time in milliseconds, and the player's id.
    [[nodiscard]] virtual std::int64_t TimeStamp() const = 0;
    [[nodiscard]] virtual std::int64_t Pid() const = 0;

    virtual void SetCallback(Engine::Action<std::int32_t> onReconnect, Engine::Action<ErrorCode> onError) = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
    virtual void SetMaskHandle(std::shared_ptr<IMaskable> handle) = 0;
    virtual void ConfigDebugMode(bool enable) = 0;
    virtual void Reconnect() = 0;

    /// False when nothing was started.
    virtual bool Connect(Engine::Bytes token, std::int64_t timeStamp) = 0;

    /// It is being replaced: it ends its connection, but leaves the mask to its successor.
    virtual void Close() {}

    [[nodiscard]] virtual std::string ToString() const = 0;
};

/// Writes a client's lines to the engine log.
class NetworkDebugger final : public TqGame::Net::Interface::IDebugHandler
{
public:
    void Log(const std::string& message) override;
    void LogError(const std::string& message) override;
    void LogWarning(const std::string& message) override;
    void LogException(const std::exception_ptr& exception) override;
};

/// The client that talks to a game server.
class ServerClient final : public IClient
{
public:
    ServerClient();
    ~ServerClient() override;

    [[nodiscard]] std::int64_t TimeStamp() const override;
    [[nodiscard]] std::int64_t Pid() const override;
    void SetCallback(Engine::Action<std::int32_t> onReconnect, Engine::Action<ErrorCode> onError) override;
    void Update() override;
    void Dispose() override;
    void SetMaskHandle(std::shared_ptr<IMaskable> handle) override;
    void ConfigDebugMode(bool enable) override;
    void Reconnect() override;
    bool Connect(Engine::Bytes token, std::int64_t timeStamp) override;
    void Close() override;
    void AddRequestQueue(std::shared_ptr<const Message> message) override;
    void AddRequestQueue(std::shared_ptr<const Message> message, const Message& responseType,
                         TqGame::Net::ResponseCallback callback) override;
    TqGame::Net::Events& ListenersFor(const Message& responseType) override;
    [[nodiscard]] std::string ToString() const override { return Engine::TypeName<ServerClient>(); }

private:
    std::unique_ptr<TqGame::Net::Client> m_Client;
};

/// Base of a client for offline play. A game derives from it and hands an instance to the configuration.
class SimulatorClient : public Engine::Asset, public IClient
{
public:
    [[nodiscard]] std::int64_t TimeStamp() const final { return 0; }
    [[nodiscard]] std::int64_t Pid() const final { return 1; }
    [[nodiscard]] std::string ToString() const override { return Kind().FullName(); }
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

protected:
    /// `kind` is the derived class.
    explicit SimulatorClient(Engine::Type kind) : Asset(kind) {}
};

} // namespace TqGame::AOT::Net
