#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Exception.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace Engine
{

template <typename T>
concept Printable = requires(const T& value) { std::string(value.ToString()); };

/// One value for a placeholder. Truth values read "True" and "False", enumerations by member name, exceptions as
/// "Type: message", null as nothing, and any other class through its ToString.
class FormatArg
{
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, float, double>;

    FormatArg(std::nullptr_t) {}
    FormatArg(const char* text) : m_Value(std::string(text ? text : "")) {}
    FormatArg(std::string_view text) : m_Value(std::string(text)) {}
    FormatArg(std::string text) : m_Value(std::move(text)) {}
    FormatArg(const std::exception_ptr& exception) : m_Value(ExceptionInfo(exception).ToString()) {}

    template <Printable T>
    FormatArg(const T& value) : m_Value(std::string(value.ToString()))
    {
    }

    template <typename T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    FormatArg(T value)
    {
        if constexpr (std::is_enum_v<T>)
        {
            const std::string_view name = EnumName(value);
            m_Value = name.empty() ? Value(static_cast<std::int64_t>(value)) : Value(std::string(name));
        }
        else if constexpr (std::same_as<T, bool>)
            m_Value = std::string(value ? "True" : "False");
        else if constexpr (std::same_as<T, char>)
            m_Value = std::string(1, value);
        else if constexpr (std::integral<T>)
            m_Value = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>{value};
        else
            m_Value = value;
    }

    /// `style` is a letter and an optional precision: F fixed, N grouped, P per cent, D padded integer, X
    /// hexadecimal; or a pattern such as "0.0#". Texts ignore it.
    [[nodiscard]] std::string ToText(std::string_view style = {}) const;

private:
    Value m_Value;
};

/// Fills "{index[,width][:style]}" placeholders; "{{" and "}}" are braces. The format may come from data: a malformed
/// one, or an index without a value, is a FormatException.
[[nodiscard]] std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
[[nodiscard]] std::string Format(std::string_view format, const Args&... args)
{
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

} // namespace Engine
