#pragma once

#include "engine/canvas/Font.h"
#include "engine/canvas/Layout.h"

namespace Engine
{

struct TextStyle
{
    Font* Face = nullptr;
    float Size = 24;
    Color Tint = k_White;
    bool Bold = false;
    std::int32_t Link = -1; ///< Index into the layout's links.
};

/// One code point of the text. Those of a tag are there too, without width.
struct PlacedCharacter
{
    char32_t Code = 0; ///< 0 for a tag's.
    TextStyle Style;
    Sprite* Picture = nullptr; ///< For the first of a sprite tag.
    float Advance = 0;
    Vector2 Pen{};    ///< On the baseline.
    float Ascent = 0; ///< Of its line.
    float Descent = 0;

    [[nodiscard]] Rect Cell() const { return {{Pen.x, Pen.y - Descent}, {Advance, Ascent + Descent}}; }
};

/// Turns text into placed characters. It knows the tags <b>, <color=#rrggbb[aa]>, <size=n>, <link=id> and
/// <font=name>, each with its closing tag, and <sprite=name>. Anything else in angle brackets is text.
class TextLayout
{
public:
    void Parse(std::string_view text, const TextStyle& style, bool hasTags);

    /// Breaks lines at spaces and between Chinese characters, and inside a word only when it fits no line. Returns
    /// the size that the text takes.
    Vector2 Arrange(Rect area, Alignment alignment, bool wrap);

    [[nodiscard]] const std::vector<PlacedCharacter>& Characters() const { return m_Characters; }
    [[nodiscard]] const std::vector<std::string>& Links() const { return m_Links; }

private:
    struct OpenTag
    {
        std::string Name;
        TextStyle Before;
    };

    bool ApplyTag(std::string_view tag, TextStyle& style, PlacedCharacter& first);
    bool Open(std::string_view name, const std::string& value, TextStyle& style);
    [[nodiscard]] std::size_t EndOfLine(std::size_t begin, float width) const;

    std::vector<PlacedCharacter> m_Characters;
    std::vector<std::string> m_Links;
    std::vector<OpenTag> m_Open;
    std::vector<std::shared_ptr<Asset>> m_Assets; ///< What the tags asked for.
};

} // namespace Engine
