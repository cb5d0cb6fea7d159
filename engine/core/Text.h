#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Helpers for UTF-8 text. None of them looks at the locale: case and white space mean ASCII.
namespace Engine
{

[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
[[nodiscard]] std::string_view Trim(std::string_view text);
[[nodiscard]] std::string ToLower(std::string_view text);
[[nodiscard]] std::string ToUpper(std::string_view text);

/// The pieces between separators, empty ones included. They point into `text`.
[[nodiscard]] std::vector<std::string_view> Split(std::string_view text, char separator);

/// Two lower-case digits a byte.
[[nodiscard]] std::string ToHex(std::span<const std::byte> bytes);

/// Conversions between encodings. Whatever is malformed becomes U+FFFD.
[[nodiscard]] std::u32string ToUtf32(std::string_view text);
[[nodiscard]] std::u16string ToUtf16(std::string_view text);
[[nodiscard]] std::string ToUtf8(std::u32string_view text);
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

[[nodiscard]] inline std::span<const std::byte> AsBytes(std::string_view text)
{
    return std::as_bytes(std::span(text));
}

[[nodiscard]] inline std::string_view AsText(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The decimal number that `text` is, white space and a plus sign aside; nothing when it is none or does not fit.
template <typename T>
[[nodiscard]] std::optional<T> ParseNumber(std::string_view text)
{
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

struct StringHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A hash map that can be searched with a string_view, so a lookup allocates nothing.
template <typename T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

} // namespace Engine
