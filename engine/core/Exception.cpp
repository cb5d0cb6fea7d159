/*
 * Captures a stack trace when an exception is made, and later turns any thrown value into text by
 * rethrowing it and catching it by type.
 */
#include "engine/core/Exception.h"

#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <fmt/format.h>

namespace Engine
{

// The trace is held by a shared pointer, so copies of the exception keep the one captured here.
Exception::Exception(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), m_Inner(std::move(inner)), m_Trace(std::make_shared<StackTrace>())
{
}

ExceptionInfo::ExceptionInfo(const std::exception_ptr& exception)
{
    if (!exception)
        return;

    // Libraries throw types that the name trait has never met, so here alone the name comes from the runtime.
    const auto thrownType = [] { return Demangle(abi::__cxa_current_exception_type()->name()); };
    // An exception_ptr can only be inspected by rethrowing it. The thrownType helper must be
    // called inside a handler, since there is no current exception elsewhere. Exception is caught
    // before its base std::exception, or its trace and cause would be lost.
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const Exception& error)
    {
        TypeName = thrownType();
        Message = error.what();
        StackTrace = error.Trace().ToString();
        Source = StackTrace.substr(0, StackTrace.find('\n'));
        Inner = error.Inner();
    }
    catch (const std::exception& error)
    {
        TypeName = thrownType();
        Message = error.what();
    }
    catch (...)
    {
        TypeName = thrownType();
    }
}

std::string ExceptionInfo::ToString() const
{
    if (TypeName.empty())
        return {};
    // Recurses through the causes, giving for example "IOException: a ---> FormatException: b".
    return TypeName + ": " + Message + (Inner ? " ---> " + ExceptionInfo(Inner).ToString() : "");
}

void ThrowNullReference(std::string_view what)
{
    throw NullReferenceException(fmt::format("The {} is null or has been destroyed.", what));
}

void ThrowIndexOutOfRange(long long index, std::size_t count)
{
    throw ArgumentOutOfRangeException(fmt::format("Index {} is out of range for {} elements.", index, count));
}

} // namespace Engine
