#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/math/Math.h"

namespace Engine
{

class Sprite;
class Texture;

/// A picture in the glyph atlas.
struct Glyph
{
    Rect Area; ///< In pixels, from the pen on the baseline.
    Rect Uv;
};

/// A TrueType or OpenType face. Its measures are fractions of the font size.
class Font final : public Asset
{
public:
    /// A file that is no scalable font is an InvalidDataException.
    explicit Font(Bytes file);
    ~Font() override;
    [[nodiscard]] static std::shared_ptr<Font> Load(AssetSource& source, const std::string& path);

    /// A system font with Latin and Chinese glyphs.
    [[nodiscard]] static const std::shared_ptr<Font>& Default();

    [[nodiscard]] float Ascent() const;
    [[nodiscard]] float Descent() const;
    [[nodiscard]] float Advance(char32_t codePoint);

    /// Drawn into the atlas when it is first asked for.
    [[nodiscard]] Glyph GetGlyph(char32_t codePoint, float pixelSize, bool bold);

    [[nodiscard]] std::size_t ByteSize() const override;

private:
    struct Face;

    std::unique_ptr<Face> m_Face;
};

/// The one coverage texture that all glyphs and rounded corners share. When it is full it starts afresh.
namespace GlyphAtlas
{

[[nodiscard]] const std::shared_ptr<Texture>& GetTexture();

/// Another after each fresh start, when earlier glyphs are void.
[[nodiscard]] std::uint32_t Epoch();
[[nodiscard]] Glyph Disc(float pixelRadius);

/// Frees the texture and the default font.
void Reset();

} // namespace GlyphAtlas

/// How the <font=Name> and <sprite=Name> tags get their assets. The hooks are given the bare name.
struct TextAssets
{
    [[nodiscard]] static TextAssets& Settings();

    Delegate<std::shared_ptr<Font>(const std::string& name)> FontRequested;
    Delegate<std::shared_ptr<Sprite>(const std::string& name)> SpriteRequested;
    std::string FontFolder = "fonts/";
    std::string SpriteFolder = "sprites/";
};

} // namespace Engine
