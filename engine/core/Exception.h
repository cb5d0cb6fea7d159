#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine
{

class StackTrace;

/// Base of every failure that the framework raises. It remembers where it was made and, optionally, its cause.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr);

    [[nodiscard]] const std::exception_ptr& Inner() const { return m_Inner; }
    [[nodiscard]] const StackTrace& Trace() const { return *m_Trace; }

private:
    std::exception_ptr m_Inner;
    std::shared_ptr<const StackTrace> m_Trace;
};

#define ENGINE_EXCEPTION(Name, Base)                                                                                   \
    struct Name : Base                                                                                                 \
    {                                                                                                                  \
        using Base::Base;                                                                                              \
    }

ENGINE_EXCEPTION(ArgumentException, Exception);
ENGINE_EXCEPTION(ArgumentNullException, ArgumentException);
ENGINE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
ENGINE_EXCEPTION(FormatException, Exception);
ENGINE_EXCEPTION(InvalidCastException, Exception);
ENGINE_EXCEPTION(InvalidDataException, Exception);
ENGINE_EXCEPTION(InvalidOperationException, Exception);
ENGINE_EXCEPTION(ObjectDisposedException, InvalidOperationException);
ENGINE_EXCEPTION(IOException, Exception);
ENGINE_EXCEPTION(FileNotFoundException, IOException);
ENGINE_EXCEPTION(KeyNotFoundException, Exception);
ENGINE_EXCEPTION(NotSupportedException, Exception);
ENGINE_EXCEPTION(NullReferenceException, Exception);
ENGINE_EXCEPTION(OperationCanceledException, Exception);

/// Any thrown value, as text for a log.
struct ExceptionInfo
{
    explicit ExceptionInfo(const std::exception_ptr& exception);

    /// "Type: message", then the chain of causes. Empty for no exception.
    [[nodiscard]] std::string ToString() const;

    std::string TypeName;
    std::string Message;
    std::string Source; ///< The function that raised it.
    std::string StackTrace;
    std::exception_ptr Inner;
};

[[noreturn]] void ThrowNullReference(std::string_view what);
[[noreturn]] void ThrowIndexOutOfRange(long long index, std::size_t count);

/// What a pointer or an optional refers to; a NullReferenceException naming `what` when it is empty.
template <typename Pointer>
[[nodiscard]] auto& Deref(Pointer&& pointer, std::string_view what = "object")
{
    if (!pointer)
        ThrowNullReference(what);
    return *pointer;
}

/// `index` as a subscript for `count` elements; an ArgumentOutOfRangeException when it is none.
[[nodiscard]] inline std::size_t CheckIndex(long long index, std::size_t count)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        ThrowIndexOutOfRange(index, count);
    return static_cast<std::size_t>(index);
}

} // namespace Engine
