#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextLayout.h"

namespace Engine
{

/// Text in its object's rectangle, which it overflows rather than lose any. It makes one quad for each code point,
/// those of spaces and tags without area, so positions in the text are positions in the mesh.
class Label : public Graphic, public ILayoutElement
{
public:
    /// Pointers pass through text unless it is told otherwise.
    Label() { RaycastTarget = false; }

    [[nodiscard]] const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text);

    [[nodiscard]] Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment) { Change(m_Alignment, alignment); }
    [[nodiscard]] float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { Change(m_FontSize, size); }
    void SetWrap(bool wrap) { Change(m_Wrap, wrap); }

    /// Off for text that the player wrote.
    void SetRichText(bool richText) { Change(m_RichText, richText); }

    /// As they are shown, in its local space.
    [[nodiscard]] const std::vector<PlacedCharacter>& Characters();

    /// The id of the <link> tag under that point of its local space.
    [[nodiscard]] std::optional<std::string> LinkAt(Vector2 local);

    /// The width of its longest line unwrapped, or its height at the present width.
    [[nodiscard]] float PreferredSize(Axis axis) override;

    void Read(const Field& field) override;

protected:
    void OnPopulateMesh(std::vector<Quad>& quads) override { PopulateText(m_Text, quads); }

    /// For a class that shows another text than the one it holds.
    void PopulateText(std::string_view text, std::vector<Quad>& quads);

private:
    [[nodiscard]] TextStyle BaseStyle() const;

    std::string m_Text;
    std::shared_ptr<Font> m_Font;
    float m_FontSize = 24;
    Alignment m_Alignment = Alignment::MiddleCenter;
    bool m_Bold = false;
    bool m_Wrap = true;
    bool m_RichText = true;
    TextLayout m_Layout;
};

} // namespace Engine
