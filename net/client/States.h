#pragma once

#include "engine/tasks/Task.h"

#include <map>
#include <string_view>

namespace TqGame::Net
{

class Client;
class Connection;

class StateBase
{
public:
    virtual ~StateBase() = default;

    void Enter(std::string_view name, Client& client);
    void Exit(std::string_view name, Client& client);

    /// Returns the key of the state to be in next. `duration` is the time spent in this one.
    std::string_view Update(Client& client, double duration, double deltaTime)
    {
        return OnUpdate(client, duration, deltaTime);
    }

private:
    virtual void OnEnter(Client&) {}
    virtual std::string_view OnUpdate(Client& client, double duration, double deltaTime) = 0;
    virtual void OnExit(Client&) {}
};

/// Steps a client through its states, at most one change a tick. The keys are literals.
class FSM
{
public:
    explicit FSM(std::string_view initState) : m_InitState(initState) {}

    void AddState(std::string_view key, std::unique_ptr<StateBase> state);
    void Execute(Client& client, double deltaTime) const;

private:
    std::string_view m_InitState;
    std::map<std::string_view, std::unique_ptr<StateBase>> m_States;
};

/// Opens a new connection.
class ConnectState final : public StateBase
{
public:
    static constexpr std::string_view KEY = "ConnectState";

private:
    void OnEnter(Client& client) override;
    std::string_view OnUpdate(Client& client, double duration, double deltaTime) override;
    void OnExit(Client& client) override;

    static Engine::Task<> Connect(Connection& connection, Client& client);
};

/// Presents the token. A refusal is not acted on: the attempt times out like an unanswered one.
class VerifyTokenState final : public StateBase
{
public:
    static constexpr std::string_view KEY = "VerifyTokenState";

private:
    void OnEnter(Client& client) override;
    std::string_view OnUpdate(Client& client, double duration, double deltaTime) override;
    void OnExit(Client& client) override;
};

/// Sends requests and dispatches responses.
class TokenVerifiedState final : public StateBase
{
public:
    static constexpr std::string_view KEY = "TokenVerifiedState";

private:
    void OnEnter(Client& client) override;
    std::string_view OnUpdate(Client& client, double duration, double deltaTime) override;
    void OnExit(Client& client) override;
};

/// Asks the owner whether to try again, and waits for as long as that takes.
class ReconnectState final : public StateBase
{
public:
    static constexpr std::string_view KEY = "ReconnectState";

private:
    void OnEnter(Client& client) override;
    std::string_view OnUpdate(Client& client, double duration, double deltaTime) override;
    void OnExit(Client& client) override;
};

/// Reports the error, and stays.
class DisconnectState final : public StateBase
{
public:
    static constexpr std::string_view KEY = "DisconnectState";

private:
    void OnEnter(Client& client) override;
    std::string_view OnUpdate(Client& client, double duration, double deltaTime) override;
};

} // namespace TqGame::Net
