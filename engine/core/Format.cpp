/*
 * Expands placeholders of the form {index,width:style}. FormatList copies the literal text and
 * gives each placeholder to Fill, which splits it, has the argument written in its style and pads
 * the result. A malformed placeholder comes back empty and raises a FormatException that quotes
 * the whole format, while a bad style raises one that quotes the style.
 */
#include "engine/core/Format.h"

#include "engine/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

constexpr int k_DefaultDecimals = 2;
constexpr int k_MaxPrecision = 99;
constexpr int k_MaxWidth = 1024;

[[noreturn]] void ThrowBadFormat(std::string_view format)
{
    throw FormatException(fmt::format("\"{}\" is not a valid format for its values.", format));
}

// An integer gets its decimals as text, 7 with two decimals becoming "7.00", so a large value
// never passes through floating point and keeps all its digits.
template <typename Number>
std::string Fixed(Number value, int decimals)
{
    if constexpr (std::integral<Number>)
        return fmt::format("{}{}{:0<{}}", value, decimals > 0 ? "." : "", "", decimals);
    else
        return fmt::format("{:.{}f}", value, decimals);
}

std::size_t IntegerEnd(const std::string& number)
{
    return std::min(number.find('.'), number.size());
}

// Works from the end of the integer part towards the front, so inserted commas do not move the
// places still to come. "-1234567.5" becomes "-1234,567.5", then "-1,234,567.5". The sign is not
// counted, so "-123" gets no comma.
std::string Grouped(std::string number)
{
    const std::size_t first = number.starts_with('-') ? 1 : 0;
    for (std::size_t at = IntegerEnd(number); at > first + 3;)
        number.insert(at -= 3, 1, ',');
    return number;
}

std::string ZeroPadded(std::string number, std::size_t digits)
{
    const std::size_t first = number.starts_with('-') ? 1 : 0;
    // Zeros go between sign and digits: "-5" with 3 digits becomes "-005". The min keeps the
    // unsigned subtraction from wrapping when the number is already longer.
    return number.insert(first, digits - std::min(digits, IntegerEnd(number) - first), '0');
}

/// "00.0#": a 0 is a digit that always shows, a # one that shows unless it is a trailing zero.
template <typename Number>
std::string Patterned(Number value, std::string_view pattern)
{
    const std::size_t point = std::min(pattern.find('.'), pattern.size());
    const std::string_view decimals = pattern.substr(std::min(point + 1, pattern.size()));
    // Starts with every decimal the pattern allows, then drops at most one trailing zero for each
    // '#'. With "00.0#", 3.5 goes from "3.50" to "3.5" and ends as "03.5".
    std::string number = Fixed(value, static_cast<int>(decimals.size()));
    for (auto optional = std::ranges::count(decimals, '#'); optional > 0 && number.ends_with('0'); --optional)
        number.pop_back();
    // With "0.##" the value 3 has shrunk to "3." by now.
    if (number.ends_with('.'))
        number.pop_back();
    return ZeroPadded(number, static_cast<std::size_t>(std::ranges::count(pattern.substr(0, point), '0')));
}

template <typename Number>
std::string Styled(Number value, std::string_view style)
{
    if constexpr (std::floating_point<Number>)
    {
        // These values have no digits to lay out, so they ignore the style.
        if (!std::isfinite(value))
            return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    }
    if (style.empty())
        return fmt::format("{}", value);
    // The length limit also bounds the decimals that a pattern can ask for.
    if (style.size() <= k_MaxPrecision && style.find_first_not_of("0#.") == std::string_view::npos)
        return Patterned(value, style);

    const std::optional<int> precision = ParseNumber<int>(style.substr(1));
    // A lone letter such as "N" is valid and takes a default; anything after the letter must be a
    // number from 0 to 99.
    if (style.size() > 1 && (!precision || *precision < 0 || *precision > k_MaxPrecision))
        ThrowBadFormat(style);

    const std::string letter = ToUpper(style.substr(0, 1));
    if (letter == "F")
        return Fixed(value, precision.value_or(k_DefaultDecimals));
    if (letter == "N")
        return Grouped(Fixed(value, precision.value_or(k_DefaultDecimals)));
    // The value is a fraction: 0.256 gives "25.60 %".
    if (letter == "P")
        return Grouped(Fixed(static_cast<double>(value) * 100, precision.value_or(k_DefaultDecimals))) + " %";
    // D and X exist for integers only; with a floating-point value they end in the exception
    // below.
    if constexpr (std::integral<Number>)
    {
        const auto digits = static_cast<std::size_t>(precision.value_or(0));
        if (letter == "D")
            return ZeroPadded(fmt::format("{}", value), digits);
        // Here alone the case of the letter counts: 255 is "00FF" with "X4" and "00ff" with "x4".
        if (letter == "X")
            return ZeroPadded(style[0] == 'X' ? fmt::format("{:X}", value) : fmt::format("{:x}", value), digits);
    }
    ThrowBadFormat(style);
}

/// Cuts `text` at the first `separator` and returns what followed it.
std::optional<std::string_view> CutSuffix(std::string_view& text, char separator)
{
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view suffix = text.substr(at + 1);
    text = text.substr(0, at);
    return suffix;
}

std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArg> args)
{
    // The style is cut off first, so a comma after the colon belongs to it. "0,8:F2" splits into
    // style "F2", width 8 and index 0.
    const std::string_view style = CutSuffix(placeholder, ':').value_or("");
    const auto width = ParseNumber<int>(CutSuffix(placeholder, ',').value_or("0"));
    const auto index = ParseNumber<std::size_t>(placeholder);
    if (!index || *index >= args.size() || !width || *width > k_MaxWidth || *width < -k_MaxWidth)
        return std::nullopt;

    const std::string text = args[*index].ToText(style);
    if (*width == 0)
        return text;
    // A positive width aligns right, a negative one left. It is a minimum, so longer text is not
    // cut.
    return *width > 0 ? fmt::format("{:>{}}", text, *width) : fmt::format("{:<{}}", text, -*width);
}

} // namespace

std::string FormatArg::ToText(std::string_view style) const
{
    return std::visit(
        [&]<typename T>(const T& value) {
            if constexpr (std::same_as<T, std::string>)
                return value;
            else
                return Styled(value, style);
        },
        m_Value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args)
{
    std::string result;
    for (std::size_t at = 0; at < format.size(); ++at)
    {
        const char letter = format[at];
        if (letter != '{' && letter != '}')
        {
            result += letter;
        }
        else if (at + 1 < format.size() && format[at + 1] == letter)
        {
            // A doubled brace stands for one, so "{{0}}" yields the text "{0}".
            result += format[++at];
        }
        else
        {
            // A single '}' opens nothing and is refused like an unclosed '{'.
            const std::size_t end = letter == '{' ? format.find('}', at) : std::string_view::npos;
            const auto text =
                end == std::string_view::npos ? std::nullopt : Fill(format.substr(at + 1, end - at - 1), args);
            if (!text)
                ThrowBadFormat(format);
            result += *text;
            // Stops on the closing brace, which the loop's increment then passes.
            at = end;
        }
    }
    return result;
}

} // namespace Engine
