#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <string>

namespace TqGame::Net
{
namespace Interface
{

/// Where a client's log lines go. Worker threads call it too.
class IDebugHandler
{
public:
    virtual ~IDebugHandler() = default;

    virtual void Log(const std::string& message) = 0;
    virtual void LogError(const std::string& message) = 0;
    virtual void LogWarning(const std::string& message) = 0;
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

} // namespace Interface

namespace Debug
{

/// The gate in front of a handler: plain lines pass only in debug mode, errors and exceptions always.
class Debugger
{
public:
    explicit Debugger(std::shared_ptr<Interface::IDebugHandler> handler) : m_DebugHandler(std::move(handler)) {}

    void ConfigDebugMode(bool enable) { m_EnableDebug = enable; }

    void Log(const std::string& message) const
    {
        if (m_DebugHandler && m_EnableDebug)
            m_DebugHandler->Log(message);
    }

    void LogError(const std::string& message) const
    {
        if (m_DebugHandler)
            m_DebugHandler->LogError(message);
    }

    void LogException(const std::exception_ptr& exception = std::current_exception()) const
    {
        if (m_DebugHandler)
            m_DebugHandler->LogException(exception);
    }

private:
    std::shared_ptr<Interface::IDebugHandler> m_DebugHandler;
    std::atomic<bool> m_EnableDebug = false;
};

} // namespace Debug
} // namespace TqGame::Net
