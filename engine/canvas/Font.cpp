/*
 * Measures scalable fonts with FreeType and draws their glyphs, along with the discs for rounded
 * corners, into one shared single-channel texture. A request is looked up by face, size, weight
 * and code point, and only a miss renders a picture and packs it into the atlas. When no room is
 * left the atlas is wiped and its epoch goes up, so whoever keeps texture coordinates must compare
 * epochs and ask again.
 */
#include "engine/canvas/Font.h"

#include "engine/core/Format.h"
#include "engine/graphics/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <unordered_map>

namespace Engine
{
namespace
{

constexpr std::int32_t k_AtlasSide = 2048;
constexpr std::int32_t k_Gap = 1;            ///< Keeps filtering from reaching a neighbour.
constexpr std::int32_t k_MaxPixelSize = 256; ///< Larger glyphs are stretched.
constexpr std::int32_t k_SubPixels = 64;
constexpr std::int32_t k_BoldDivisor = 28; ///< Strokes thicken by this fraction of the size.

/// Packs pictures side by side on shelves, from the bottom up.
struct Atlas
{
    /// `coverage(x, y)` gives each pixel, counted from the bottom left.
    template <typename Coverage>
    Rect Add(Int2 size, Coverage coverage)
    {
        // With the pen at 2030, a picture 20 wide would need 2051 of the 2048 columns, so it opens
        // a new shelf above the tallest picture so far.
        if (Pen.x + size.x + k_Gap > k_AtlasSide)
            Pen = {k_Gap, ShelfTop + k_Gap};
        // The pen is back at the first corner after this, so a picture must be small enough for an
        // empty atlas. Render refuses glyphs beyond half the side, and discs reach at most 512.
        if (Pen.y + size.y + k_Gap > k_AtlasSide)
            StartAfresh();

        const std::span<std::byte> rows = GlyphAtlas::GetTexture()->EditRows(Pen.y, size.y);
        for (std::int32_t y = 0; y < size.y; ++y)
        {
            for (std::int32_t x = 0; x < size.x; ++x)
                rows[y * k_AtlasSide + Pen.x + x] = static_cast<std::byte>(coverage(x, y));
        }
        const Rect uv{Vector2(Pen) / float{k_AtlasSide}, Vector2(size) / float{k_AtlasSide}};
        Pen.x += size.x + k_Gap;
        ShelfTop = std::max(ShelfTop, Pen.y + size.y);
        return uv;
    }

    void StartAfresh()
    {
        // Old pixels must go, or they would show through the gaps between new pictures. There is
        // no texture before the first use or during Reset.
        if (Pixels)
            std::ranges::fill(Pixels->EditRows(0, k_AtlasSide), std::byte{0});
        Pen = Int2(k_Gap);
        ShelfTop = 0;
        Glyphs.clear();
        ++Epoch;
    }

    std::shared_ptr<Texture> Pixels;
    std::unordered_map<std::uint64_t, Glyph> Glyphs;
    Int2 Pen{k_Gap};
    std::int32_t ShelfTop = 0;
    std::uint32_t Epoch = 0;
};

Atlas s_Atlas;
std::shared_ptr<Font> s_DefaultFont;
std::uint64_t s_LastFace = 0; ///< Face 0 stands for the discs.

std::uint64_t KeyOf(std::uint64_t face, char32_t codePoint, std::uint64_t pixelSize, bool bold)
{
    // The size is at most 256 and fits the bits from 22 up to the face at 32, while 21 bits hold
    // any Unicode code point. Face 1, size 16, regular "A" gives 4294967296 + 67108864 + 65.
    return face << 32 | pixelSize << 22 | std::uint64_t{bold} << 21 | (codePoint & 0x1fffff);
}

std::int32_t WholePixels(float size)
{
    return std::clamp(TruncateToInt(std::round(size)), 1, k_MaxPixelSize);
}

} // namespace

struct Font::Face
{
    // Closing the library also closes the face opened from it, and accepts null if the start
    // failed. File is still alive here, since members go after this body.
    ~Face() { FT_Done_FreeType(Library); }

    [[nodiscard]] float ToEm(FT_Long units) const { return static_cast<float>(units) / Outlines->units_per_EM; }

    [[nodiscard]] Glyph Render(char32_t codePoint, std::int32_t pixelSize, bool bold) const
    {
        // A failure gives an empty glyph, which GetGlyph stores like any other, so it is not tried
        // again until the atlas is wiped.
        if (FT_Set_Pixel_Sizes(Outlines, 0, pixelSize) != 0 ||
            FT_Load_Char(Outlines, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
            return {};
        FT_GlyphSlot slot = Outlines->glyph;
        // Outlines are measured in 64ths of a pixel: at size 28 the strength is 28 * 64 / 28 = 64,
        // one whole pixel.
        if (bold)
            FT_Outline_Embolden(&slot->outline, pixelSize * k_SubPixels / k_BoldDivisor);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0)
            return {};

        const FT_Bitmap& bitmap = slot->bitmap;
        const Int2 size(bitmap.width, bitmap.rows);
        if (std::max(size.x, size.y) > k_AtlasSide / 2)
            return {};
        // FreeType's rows run from the top down and the atlas's from the bottom up, hence the
        // flipped row.
        const Rect uv =
            s_Atlas.Add(size, [&](int x, int y) { return bitmap.buffer[(size.y - 1 - y) * bitmap.pitch + x]; });
        // The bitmap's top is counted up from the baseline: a top of 12 with 15 rows puts the
        // lower edge at -3.
        return {{Vector2(slot->bitmap_left, slot->bitmap_top - size.y), size}, uv};
    }

    // FreeType reads from these bytes without copying them, so they must stay unchanged as long as
    // Outlines is open.
    Bytes File;
    FT_Library Library = nullptr;
    FT_Face Outlines = nullptr;
    // Numbers are not reused, so glyphs left by a destroyed font cannot match a later one.
    std::uint64_t Number = ++s_LastFace;
    std::unordered_map<char32_t, float> Advances;
};

Font::Font(Bytes file) : Asset(TypeOf<Font>()), m_Face(std::make_unique<Face>())
{
    Face& face = *m_Face;
    face.File = std::move(file);
    const auto* data = reinterpret_cast<const FT_Byte*>(face.File.data());
    if (FT_Init_FreeType(&face.Library) != 0 ||
        FT_New_Memory_Face(face.Library, data, std::ssize(face.File), 0, &face.Outlines) != 0 ||
        !FT_IS_SCALABLE(face.Outlines))
        throw InvalidDataException("The file is no scalable font.");
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(AssetSource& source, const std::string& path)
{
    return std::make_shared<Font>(source.ReadBytes(path));
}

const std::shared_ptr<Font>& Font::Default()
{
    if (!s_DefaultFont)
    {
        s_DefaultFont = std::make_shared<Font>(File::ReadAll(TQ_DEFAULT_FONT));
        s_DefaultFont->SetName("Default");
    }
    return s_DefaultFont;
}

float Font::Ascent() const
{
    return m_Face->ToEm(m_Face->Outlines->ascender);
}

float Font::Descent() const
{
    // FreeType gives depths below the baseline as negative numbers; this returns a positive one.
    return -m_Face->ToEm(m_Face->Outlines->descender);
}

float Font::Advance(char32_t codePoint)
{
    // The entry starts at 0 and stays so if FreeType fails, which also keeps the question from
    // being repeated.
    const auto [entry, isNew] = m_Face->Advances.try_emplace(codePoint, 0.0f);
    if (FT_Fixed units = 0; isNew && FT_Get_Advance(m_Face->Outlines, FT_Get_Char_Index(m_Face->Outlines, codePoint),
                                                    FT_LOAD_NO_SCALE, &units) == 0)
        entry->second = m_Face->ToEm(units);
    return entry->second;
}

Glyph Font::GetGlyph(char32_t codePoint, float pixelSize, bool bold)
{
    const std::int32_t size = WholePixels(pixelSize);
    const std::uint64_t key = KeyOf(m_Face->Number, codePoint, size, bold);
    auto found = s_Atlas.Glyphs.find(key);
    // Render may wipe the map, but it finishes before emplace begins, so the new entry survives.
    if (found == s_Atlas.Glyphs.end())
        found = s_Atlas.Glyphs.emplace(key, m_Face->Render(codePoint, size, bold)).first;

    const Glyph& glyph = found->second;
    // At size 512 the glyph is drawn at 256 and its area doubled, while the texture coordinates
    // stay the same.
    const float stretch = std::max(pixelSize / k_MaxPixelSize, 1.0f);
    return {{glyph.Area.Min * stretch, glyph.Area.Size * stretch}, glyph.Uv};
}

std::size_t Font::ByteSize() const
{
    return m_Face->File.size();
}

const std::shared_ptr<Texture>& GlyphAtlas::GetTexture()
{
    if (!s_Atlas.Pixels)
    {
        s_Atlas.Pixels = std::make_shared<Texture>(Int2(k_AtlasSide), TextureFormat::R8);
        s_Atlas.Pixels->SetName("Glyphs");
    }
    return s_Atlas.Pixels;
}

std::uint32_t GlyphAtlas::Epoch()
{
    return s_Atlas.Epoch;
}

Glyph GlyphAtlas::Disc(float pixelRadius)
{
    const std::int32_t radius = WholePixels(pixelRadius);
    const std::uint64_t key = KeyOf(0, 0, radius, false);
    if (const auto found = s_Atlas.Glyphs.find(key); found != s_Atlas.Glyphs.end())
        return found->second;

    const auto edge = static_cast<float>(radius);
    const Rect uv = s_Atlas.Add(Int2(2 * radius), [=](int x, int y) {
        // Coverage falls from full to none across one pixel at the rim. With radius 4, pixel (7,
        // 6) has its centre 4.30 from the middle, so it gets 0.199 * 255, cut to 50.
        return TruncateToInt(255 * Clamp01(edge + 0.5f - glm::length(Vector2(x, y) + 0.5f - edge)));
    });
    return s_Atlas.Glyphs[key] = {{Vector2(-edge), Vector2(2 * edge)}, uv};
}

void GlyphAtlas::Reset()
{
    s_Atlas.Pixels.reset();
    // Also raises the epoch, so graphics that point to the old texture build their quads again.
    s_Atlas.StartAfresh();
    s_DefaultFont.reset();
}

TextAssets& TextAssets::Settings()
{
    static TextAssets s_Settings;
    return s_Settings;
}

} // namespace Engine
