#pragma once

#include "engine/core/Format.h"
#include "engine/core/Signal.h"

namespace Engine
{

enum class LogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception
};

struct LogEntry
{
    LogType Type;
    std::string Message;
    std::string StackTrace; ///< Empty for plain lines and warnings.
};

/// The engine log. Any thread may write to it; listeners hear of every line on the main thread.
namespace Log
{

void Write(LogType type, std::string message);
void Exception(const std::exception_ptr& exception = std::current_exception());

/// With values, `text` is a Format string; without, it is written as it stands.
template <typename... Args>
void Write(LogType type, std::string_view text, const FormatArg& first, const Args&... rest)
{
    Write(type, Format(text, first, rest...));
}

template <typename... Args>
void Info(std::string text, const Args&... args)
{
    Write(LogType::Log, std::move(text), args...);
}

template <typename... Args>
void Warning(std::string text, const Args&... args)
{
    Write(LogType::Warning, std::move(text), args...);
}

template <typename... Args>
void Error(std::string text, const Args&... args)
{
    Write(LogType::Error, std::move(text), args...);
}

/// Runs `action` and logs whatever it throws. False when it threw.
template <typename Callable>
bool Guard(Callable&& action)
{
    try
    {
        action();
        return true;
    }
    catch (...)
    {
        Exception();
        return false;
    }
}

/// Lines of a later type than the filter are dropped. Exceptions always pass, and alone pass the filter `Exception`.
[[nodiscard]] LogType Filter();
void SetFilter(LogType filter);
[[nodiscard]] bool IsAllowed(LogType type);

/// Whether lines are also printed to the standard error stream. They are by default.
void SetEcho(bool echo);

/// Raised at once for a line of the main thread; in the next frame for one of another thread or of a listener.
[[nodiscard]] Signal<const LogEntry&>& Received();

} // namespace Log
} // namespace Engine
