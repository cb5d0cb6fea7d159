/*
 * Parses and arranges text into placed characters and makes one quad from each, in the same order.
 * PopulateText fills m_Layout while the mesh is built, and Characters and LinkAt read that same
 * layout afterwards. Measuring uses a separate layout, so it leaves the shown one untouched.
 */
#include "engine/canvas/Label.h"

#include "engine/canvas/Image.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<Label> k_Label;

Quad QuadOf(const PlacedCharacter& character, float pixelScale)
{
    const TextStyle& style = character.Style;
    // Snaps the pen to whole pixels: at a scale of 2, 10.3 becomes 20.6, then 21, then 10.5.
    const Vector2 pen = glm::round(character.Pen * pixelScale) / pixelScale;
    if (const Sprite* picture = character.Picture)
    {
        const Rect area{{pen.x, pen.y - style.Face->Descent() * style.Size / 2}, {character.Advance, style.Size}};
        // Only the alpha of the tint is used, so pictures keep their own colors.
        return {area, picture->Uv(), ToColor32({1, 1, 1, style.Tint.a}), picture->GetTexture().get()};
    }

    const Glyph glyph =
        character.Code > ' ' ? style.Face->GetGlyph(character.Code, style.Size * pixelScale, style.Bold) : Glyph();
    const Rect area{pen + glyph.Area.Min / pixelScale, glyph.Area.Size / pixelScale};
    return {area, glyph.Uv, ToColor32(style.Tint), GlyphAtlas::GetTexture().get()};
}

} // namespace

void Label::SetText(std::string_view text)
{
    // InputField passes its text again on frames with input, so equal text must not cause a new
    // mesh or layout.
    if (m_Text == text)
        return;
    m_Text = text;
    SetVerticesDirty();
    if (IsRunning())
        Layouts::MarkForRebuild(GetRect());
}

const std::vector<PlacedCharacter>& Label::Characters()
{
    // Called for its effect: building the quads is what fills m_Layout.
    std::ignore = Quads();
    return m_Layout.Characters();
}

std::optional<std::string> Label::LinkAt(Vector2 local)
{
    for (const PlacedCharacter& character : Characters())
    {
        if (character.Style.Link >= 0 && character.Cell().Contains(local))
            return m_Layout.Links()[character.Style.Link];
    }
    return std::nullopt;
}

float Label::PreferredSize(Axis axis)
{
    TextLayout layout;
    layout.Parse(m_Text, BaseStyle(), m_RichText);
    // Width is measured without wrapping; height wraps at the present width, so the width must be
    // settled first.
    return layout.Arrange(GetRect().LocalRect(), m_Alignment, m_Wrap && axis == Axis::Vertical)[IndexOf(axis)];
}

void Label::Read(const Field& field)
{
    Graphic::Read(field);
    field.Read("text", m_Text);
    field.Read("font", m_Font);
    field.Read("fontSize", m_FontSize);
    field.Read("alignment", m_Alignment);
    field.Read("bold", m_Bold);
    field.Read("wrap", m_Wrap);
    field.Read("richText", m_RichText);
}

void Label::PopulateText(std::string_view text, std::vector<Quad>& quads)
{
    m_Layout.Parse(text, BaseStyle(), m_RichText);
    m_Layout.Arrange(GetRect().LocalRect(), m_Alignment, m_Wrap);
    for (const PlacedCharacter& character : m_Layout.Characters())
        quads.push_back(QuadOf(character, PixelScale()));
}

TextStyle Label::BaseStyle() const
{
    return {(m_Font ? m_Font : Font::Default()).get(), m_FontSize, GetColor(), m_Bold};
}

} // namespace Engine
