/*
 * Converts between UTF-8, UTF-16 and UTF-32 and offers small ASCII string helpers. Decoding takes
 * one code point at a time off the front of a view, encoding appends one to a string, and the
 * UTF-16 functions add surrogate pairing around these two steps. Malformed input yields a
 * replacement character and the conversion goes on.
 */
#include "engine/core/Text.h"

#include <array>

namespace Engine
{
namespace
{

constexpr char32_t k_Replacement = 0xFFFD;
constexpr char32_t k_HighSurrogate = 0xD800;
constexpr char32_t k_LowSurrogate = 0xDC00;
constexpr char32_t k_SurrogateCount = 0x400;
constexpr char32_t k_FirstSupplementary = 0x10000;

/// By the number of continuation bytes: the marker of the lead byte, and the first code point that needs so many.
constexpr std::array<unsigned, 4> k_LeadMarker = {0x00, 0xC0, 0xE0, 0xF0};
constexpr std::array<char32_t, 4> k_FirstCodePoint = {0, 0x80, 0x800, k_FirstSupplementary};

bool IsScalar(char32_t code)
{
    // The unsigned subtraction wraps for codes below 0xD800, so one comparison excludes exactly
    // 0xD800 to 0xDFFF.
    return code <= 0x10FFFF && code - k_HighSurrogate >= 2 * k_SurrogateCount;
}

// The view must not be empty. At least one byte is consumed even on failure, which is what ends
// the callers' loops.
char32_t TakeCodePoint(std::string_view& text)
{
    const unsigned lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead >= 0xF8)
        return k_Replacement;

    const std::size_t tail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code = lead & ~k_LeadMarker[tail];
    for (std::size_t i = 0; i < tail; ++i)
    {
        // The offending byte stays in the view because it may begin the next character: E2 41
        // gives U+FFFD, then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return k_Replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Overlong forms fail here: C0 80 decodes to 0, below the 0x80 where two-byte sequences begin.
    return code >= k_FirstCodePoint[tail] && IsScalar(code) ? code : k_Replacement;
}

void AppendCodePoint(std::string& text, char32_t code)
{
    if (!IsScalar(code))
        code = k_Replacement;

    // Steps down from the longest form; entry 0 is 0, which stops the loop. U+20AC is below
    // 0x10000 but not below 0x800, so tail is 2 and the bytes are E2 82 AC.
    std::size_t tail = k_FirstCodePoint.size() - 1;
    while (code < k_FirstCodePoint[tail])
        --tail;
    text += static_cast<char>(k_LeadMarker[tail] | code >> (6 * tail));
    while (tail-- > 0)
        text += static_cast<char>(0x80 | (code >> (6 * tail) & 0x3F));
}

std::string ShiftLetters(std::string_view text, char from, char to)
{
    std::string result(text);
    for (char& letter : result)
    {
        if (letter >= from && letter <= from + ('z' - 'a'))
            letter = static_cast<char>(letter - from + to);
    }
    return result;
}

} // namespace

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty search text would match forever, so it leaves the input as it is. The search
    // resumes behind each match, so inserted text is not replaced again.
    for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;)
    {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view k_WhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(k_WhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(k_WhiteSpace) - first + 1);
}

std::string ToLower(std::string_view text)
{
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text)
{
    return ShiftLetters(text, 'a', 'A');
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
        pieces.push_back(text.substr(0, at));
    // What follows the last separator, so the result has at least one piece: "a," yields "a" and
    // "", and an empty text yields "".
    pieces.push_back(text);
    return pieces;
}

std::string ToHex(std::span<const std::byte> bytes)
{
    constexpr std::string_view k_Digits = "0123456789abcdef";
    std::string text;
    for (const std::byte byte : bytes)
    {
        text += k_Digits[std::to_integer<std::size_t>(byte) >> 4];
        text += k_Digits[std::to_integer<std::size_t>(byte) & 0xF];
    }
    return text;
}

std::u32string ToUtf32(std::string_view text)
{
    std::u32string result;
    while (!text.empty())
        result += TakeCodePoint(text);
    return result;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string result;
    while (!text.empty())
    {
        const char32_t code = TakeCodePoint(text);
        if (code < k_FirstSupplementary)
        {
            result += static_cast<char16_t>(code);
            continue;
        }
        // For U+1F600 the subtraction leaves 0xF600: the quotient 0x3D gives D83D and the
        // remainder 0x200 gives DE00.
        result += static_cast<char16_t>(k_HighSurrogate + (code - k_FirstSupplementary) / k_SurrogateCount);
        result += static_cast<char16_t>(k_LowSurrogate + (code - k_FirstSupplementary) % k_SurrogateCount);
    }
    return result;
}

std::string ToUtf8(std::u32string_view text)
{
    std::string result;
    for (const char32_t code : text)
        AppendCodePoint(result, code);
    return result;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char32_t code = text[i];
        // Wraps to a huge value below 0xD800, which fails the range test. An unpaired surrogate
        // stays in the code, for AppendCodePoint to replace.
        const char32_t high = code - k_HighSurrogate;
        if (high < k_SurrogateCount && i + 1 < text.size() && text[i + 1] - k_LowSurrogate < k_SurrogateCount)
            code = k_FirstSupplementary + high * k_SurrogateCount + (text[++i] - k_LowSurrogate);
        AppendCodePoint(result, code);
    }
    return result;
}

} // namespace Engine
