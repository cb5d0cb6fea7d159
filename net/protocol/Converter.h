#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

/// Byte order. Each conversion is its own inverse.
namespace TqGame::Net::Converter
{

static_assert(std::endian::native == std::endian::little);

template <typename T>
concept Number = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// A floating-point number is reversed as its IEEE bytes.
template <Number T>
[[nodiscard]] constexpr T SwapByteOrder(T value)
{
    auto bytes = std::bit_cast<std::array<std::byte, sizeof(T)>>(value);
    std::ranges::reverse(bytes);
    return std::bit_cast<T>(bytes);
}

[[nodiscard]] constexpr std::uint32_t swapByteOrder(std::uint32_t value)
{
    return SwapByteOrder(value);
}

template <Number T>
[[nodiscard]] constexpr T GetBigEndian(T value)
{
    return SwapByteOrder(value);
}

template <Number T>
[[nodiscard]] constexpr T GetLittleEndian(T value)
{
    return value;
}

/// The decimal numbers between the separators. A piece that is none is a FormatException.
[[nodiscard]] std::vector<std::int32_t> SwapIntArr(std::string_view str, char splitChar);

} // namespace TqGame::Net::Converter
