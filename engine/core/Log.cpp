/*
 * Turns each accepted line into a LogEntry, echoes it on the writing thread, then hands it to the
 * listeners on the main thread. Write filters first, Exception skips the filter, and both end in
 * Publish, which delivers at once or posts the entry to MainThread. A flag marks a delivery in
 * progress, so a line that a listener logs is queued instead of recursing.
 */
#include "engine/core/Log.h"

#include "engine/core/MainThread.h"
#include "engine/core/StackTrace.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>

namespace Engine::Log
{
namespace
{

std::atomic<LogType> s_Filter = LogType::Log;
std::atomic<bool> s_Echo = true;
bool s_Delivering = false; // main thread only

void Echo(LogType type, std::string_view message)
{
    const std::string line = fmt::format("[{}] {}\n", EnumName(type), message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Deliver(const LogEntry& entry)
{
    s_Delivering = true;
    Received().ForEach([&](const auto& listener) {
        try
        {
            listener(entry);
        }
        catch (...)
        {
            // Logging this would call the same listener again, every frame.
            Echo(LogType::Exception, ExceptionInfo(std::current_exception()).ToString());
        }
    });
    s_Delivering = false;
}

void Publish(LogEntry entry)
{
    if (s_Echo)
        Echo(entry.Type, entry.Type == LogType::Exception ? entry.Message + '\n' + entry.StackTrace : entry.Message);

    // The thread test comes first, which keeps other threads from reading the plain bool.
    if (MainThread::IsCurrent() && !s_Delivering)
        Deliver(entry);
    else
        MainThread::Post([entry = std::move(entry)] { Deliver(entry); });
}

} // namespace

void Write(LogType type, std::string message)
{
    if (!IsAllowed(type))
        return;
    // Captures a trace for Error, Assert and Exception only.
    const bool isFailure = type != LogType::Log && type != LogType::Warning;
    Publish({type, std::move(message), isFailure ? StackTrace().ToString() : std::string()});
}

void Exception(const std::exception_ptr& exception)
{
    const ExceptionInfo info(exception);
    Publish({LogType::Exception, info.ToString(), info.StackTrace});
}

LogType Filter()
{
    return s_Filter;
}

void SetFilter(LogType filter)
{
    s_Filter = filter;
}

bool IsAllowed(LogType type)
{
    const LogType filter = s_Filter;
    // The order of the enumerators decides: with the filter Warning (2), Error (0) and Assert (1)
    // pass but Log (3) does not.
    return type == LogType::Exception || (filter != LogType::Exception && type <= filter);
}

void SetEcho(bool echo)
{
    s_Echo = echo;
}

Signal<const LogEntry&>& Received()
{
    static auto* const s_Received = new Signal<const LogEntry&>; // outlives the statics that log as they end
    return *s_Received;
}

} // namespace Engine::Log
