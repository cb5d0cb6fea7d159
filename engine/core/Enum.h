#pragma once

#include "engine/core/Type.h"

#include <array>
#include <utility>

// Member names of scoped enumerations, for the values 0 to 63.
namespace Engine
{
namespace Detail
{

template <auto Value>
constexpr const char* ValueSignature()
{
    return __PRETTY_FUNCTION__;
}

/// A member is spelt "Scope::Name", any other value "(Scope)7".
constexpr std::string_view MemberName(std::string_view spelling)
{
    const std::string_view name = spelling.substr(spelling.rfind(':') + 1);
    return name.find(')') == std::string_view::npos ? name : std::string_view();
}

template <typename E>
inline constexpr auto k_MemberNames = []<std::size_t... Value>(std::index_sequence<Value...>) {
    return std::array{MemberName(TemplateArgument(ValueSignature<static_cast<E>(Value)>()))...};
}(std::make_index_sequence<64>());

} // namespace Detail

/// Empty when no member has that value.
template <typename E>
    requires std::is_enum_v<E>
[[nodiscard]] constexpr std::string_view EnumName(E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < Detail::k_MemberNames<E>.size() ? Detail::k_MemberNames<E>[index] : std::string_view();
}

template <typename E>
    requires std::is_enum_v<E>
[[nodiscard]] constexpr std::optional<E> ParseEnum(std::string_view name)
{
    for (std::size_t index = 0; !name.empty() && index < Detail::k_MemberNames<E>.size(); ++index)
    {
        if (Detail::k_MemberNames<E>[index] == name)
            return static_cast<E>(index);
    }
    return std::nullopt;
}

} // namespace Engine
