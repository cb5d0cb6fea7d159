/*
 * Converts marked-up text to a flat list of styled characters, then breaks it into lines and gives
 * each character a pen position. Parse walks the code points with a running style that ApplyTag
 * and Open change, and m_Open remembers the styles to return to. Every code point keeps an entry,
 * those of tags included, so indices match the decoded text. Arrange works on the result of the
 * last Parse and can be repeated with another area, since it overwrites all that it places.
 */
#include "engine/canvas/TextLayout.h"

#include "engine/canvas/Image.h"
#include "engine/core/Text.h"

#include <algorithm>

namespace Engine
{
namespace
{

// Bounds the search for a closing bracket, so that text full of stray '<' is not scanned to its
// end each time.
constexpr std::size_t k_LongestTag = 512;
constexpr float k_LargestSize = 1000;
constexpr float k_WidthTolerance = 0.01f;
constexpr std::u32string_view k_NeverFirst = U"，。、；：？！）》」』】”’…,.;:?!)";
constexpr std::u32string_view k_NeverLast = U"（《「『【“‘(";

bool IsIdeographic(char32_t code)
{
    return (code >= 0x2e80 && code <= 0x9fff) || (code >= 0xf900 && code <= 0xffef) ||
           (code >= 0x20000 && code <= 0x3ffff);
}

bool MayBreakBetween(char32_t before, char32_t after)
{
    // These bans outrank the permissions below: no break falls between an ideograph and the comma
    // after it. A space is never carried to the next line either.
    if (after == ' ' || k_NeverFirst.find(after) != k_NeverFirst.npos || k_NeverLast.find(before) != k_NeverLast.npos)
        return false;
    return before == ' ' || before == '-' || IsIdeographic(before) || IsIdeographic(after);
}

std::optional<Color> ParseColor(std::string_view text)
{
    std::uint32_t bits = 0;
    // The parse must reach the end of the text, so a stray character that is no hex digit rejects
    // the colour.
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9) ||
        std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16).ptr != text.data() + text.size())
        return std::nullopt;
    // Six digits get full alpha: #ff8000 becomes ff8000ff.
    if (text.size() == 7)
        bits = bits << 8 | 0xff;
    return ToColor(Color32(bits >> 24, bits >> 16, bits >> 8, bits));
}

/// The tag that `text` begins with, without its brackets.
std::optional<std::string> LeadingTag(std::u32string_view text)
{
    const std::size_t end = text.starts_with('<') ? text.substr(0, k_LongestTag).find('>') : text.npos;
    return end == text.npos ? std::nullopt : std::optional(ToUtf8(text.substr(1, end - 1)));
}

} // namespace

void TextLayout::Parse(std::string_view text, const TextStyle& baseStyle, bool hasTags)
{
    m_Characters.clear();
    m_Links.clear();
    m_Open.clear();
    // Characters hold plain pointers to fonts and sprites that tags asked for, and this list keeps
    // those alive. The two must be cleared together.
    m_Assets.clear();

    const std::u32string codes = ToUtf32(text);
    TextStyle style = baseStyle;
    for (std::u32string_view rest = codes; !rest.empty();)
    {
        PlacedCharacter character{.Style = style};
        const std::optional<std::string> tag = hasTags ? LeadingTag(rest) : std::nullopt;
        const bool isTag = tag && ApplyTag(*tag, style, character);
        if (!isTag)
        {
            // A tag that is not understood gives up only its '<' here. The scan goes on right
            // behind it, so the rest shows as text. The base style needs a font, since Face is
            // used unchecked.
            character.Code = rest.front();
            character.Advance = character.Code < ' ' ? 0 : style.Face->Advance(character.Code) * style.Size;
        }

        const std::size_t length = isTag ? rest.find('>') + 1 : 1;
        m_Characters.push_back(character);
        // Pads the tag to its full length: "<b>x" yields four entries, three with code 0 and then
        // the x.
        m_Characters.insert(m_Characters.end(), length - 1, {.Style = style});
        rest.remove_prefix(length);
    }
}

bool TextLayout::ApplyTag(std::string_view tag, TextStyle& style, PlacedCharacter& first)
{
    if (tag.starts_with('/'))
    {
        // Searches from the innermost tag outwards. Closing an outer tag also closes those opened
        // inside it: after "<b><size=30>x</b>" the size is back as well, and a later "</size>"
        // finds no match and stays text.
        const auto open = std::ranges::find(m_Open.rbegin(), m_Open.rend(), tag.substr(1), &OpenTag::Name);
        if (open == m_Open.rend())
            return false;
        style = open->Before;
        // The base of a reverse iterator lies one past its element, hence the -1.
        m_Open.erase(open.base() - 1, m_Open.end());
        return true;
    }

    const std::string_view name = tag.substr(0, tag.find('='));
    // The minimum keeps substr within range when the tag has no '='.
    const std::string value = ReplaceAll(tag.substr(std::min(name.size() + 1, tag.size())), "\"", "");
    if (name == "sprite")
    {
        const auto request = TextAssets::Settings().SpriteRequested;
        const std::shared_ptr<Sprite> sprite = request ? request(value) : nullptr;
        // Written as a negation so that NaN is refused along with zero, as the height is a divisor
        // below.
        if (!sprite || !(sprite->Size().y > 0))
            return false;
        m_Assets.push_back(sprite);
        first.Picture = sprite.get();
        // The picture is as high as the font size and keeps its proportions: a 64 by 32 sprite at
        // size 24 advances by 48. It opens nothing, so it needs no closing tag.
        first.Advance = style.Size * sprite->Size().x / sprite->Size().y;
        return true;
    }

    const TextStyle before = style;
    if (!Open(name, value, style))
        return false;
    m_Open.push_back({std::string(name), before});
    return true;
}

bool TextLayout::Open(std::string_view name, const std::string& value, TextStyle& style)
{
    if (name == "b")
    {
        style.Bold = true;
    }
    else if (name == "link")
    {
        style.Link = static_cast<std::int32_t>(m_Links.size());
        m_Links.push_back(value);
    }
    else if (const auto color = ParseColor(value); color && name == "color")
    {
        style.Tint = *color;
    }
    else if (const float size = ParseNumber<float>(value).value_or(0); size > 0 && name == "size")
    {
        style.Size = std::min(size, k_LargestSize);
    }
    else
    {
        // Known names with an unusable value, such as a colour that does not parse, also end up
        // here and are refused.
        const auto request = TextAssets::Settings().FontRequested;
        const std::shared_ptr<Font> font = request && name == "font" ? request(value) : nullptr;
        if (!font)
            return false;
        m_Assets.push_back(font);
        style.Face = font.get();
    }
    return true;
}

// Returns the index one past the line that starts at `begin`. The result is beyond `begin`
// whenever characters remain, which the loop in Arrange relies on to finish.
std::size_t TextLayout::EndOfLine(std::size_t begin, float width) const
{
    std::size_t lastBreak = begin;
    std::size_t afterVisible = begin; // so that opening tags go down with the word that they open
    char32_t before = 0;
    float x = 0;
    for (std::size_t i = begin; i < m_Characters.size(); ++i)
    {
        const PlacedCharacter& character = m_Characters[i];
        if (character.Code == '\n')
            return i + 1;
        if (character.Code == 0 && !character.Picture)
            continue;
        // Noted before the width is tested, so a break directly before the overflowing character
        // counts.
        if (MayBreakBetween(before, character.Code))
            lastBreak = afterVisible;
        x += character.Advance;
        // Spaces may hang over the edge. With letters 30 wide, a space of 10 and width 100, "ab
        // cd" overflows at d and breaks before c. Without a break the word is split, but one
        // visible character always stays.
        if (x > width + k_WidthTolerance && character.Code != ' ' && afterVisible > begin)
            return lastBreak > begin ? lastBreak : afterVisible;
        before = character.Code;
        afterVisible = i + 1;
    }
    return m_Characters.size();
}

Vector2 TextLayout::Arrange(Rect area, Alignment alignment, bool wrap)
{
    const Vector2 share = LeadingShare(alignment);
    Vector2 size(0);
    for (std::size_t begin = 0; begin < m_Characters.size();)
    {
        const std::size_t end = EndOfLine(begin, wrap ? area.Size.x : std::numeric_limits<float>::infinity());
        const std::span line = std::span(m_Characters).subspan(begin, end - begin);
        begin = end;

        float ascent = 0;
        float descent = 0;
        float x = 0;
        float width = 0; // without trailing spaces
        for (PlacedCharacter& character : line)
        {
            // Tags and the newline count too, so an empty line gets its height from its own '\n'.
            ascent = std::max(ascent, character.Style.Face->Ascent() * character.Style.Size);
            descent = std::max(descent, character.Style.Face->Descent() * character.Style.Size);
            character.Pen.x = std::exchange(x, x + character.Advance);
            if (character.Code != ' ' && character.Advance > 0)
                width = x;
        }
        // A second pass, because the line's width and ascent are known only after the first. The y
        // values run down from 0: with ascent 20 and descent 5 the baselines are -20, then -45.
        for (PlacedCharacter& character : line)
        {
            character.Pen = {area.Min.x + (area.Size.x - width) * share.x + character.Pen.x, -size.y - ascent};
            character.Ascent = ascent;
            character.Descent = descent;
        }
        size = {std::max(size.x, width), size.y + ascent + descent};
    }

    // The vertical share needs the height of all lines. In an area from 0 to 100, a block 50 high
    // with share 0.5 has its top at 75.
    for (PlacedCharacter& character : m_Characters)
        character.Pen.y += area.Max().y - (area.Size.y - size.y) * share.y;
    return size;
}

} // namespace Engine
