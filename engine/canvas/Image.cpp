/*
 * Makes the quads for images and raw textures, and loads the sprites they show. An image describes
 * its rectangle, texture coordinates, colour and texture as one patch, and its mode then decides
 * whether that becomes a single quad, nine slices or a radial fan. Rounded boxes reuse the slicing
 * with a disc from the glyph atlas in place of a sprite. Sprites are measured in pixels and
 * converted to texture coordinates when quads are made.
 */
#include "engine/canvas/Image.h"

#include "engine/canvas/Font.h"
#include "engine/canvas/SpriteRenderer.h"
#include "engine/core/Text.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<Image> k_Image;
const ComponentRegistration<RawImage> k_RawImage;
const ComponentRegistration<SpriteRenderer> k_SpriteRenderer;

constexpr Rect k_WholeTexture{{0, 0}, {1, 1}};

/// A picture stretched over an area.
struct Patch
{
    /// The part between two fractions of it.
    [[nodiscard]] Quad Part(Vector2 from, Vector2 to) const
    {
        // Cuts the area and the texture coordinates by the same fractions, so a partly filled
        // picture is cropped, not squeezed.
        const auto part = [&](Rect whole) { return Rect{whole.Min + whole.Size * from, whole.Size * (to - from)}; };
        return {part(Area), part(Uv), Tint, Source};
    }

    Rect Area;
    Rect Uv;
    Color32 Tint;
    Texture* Source;
};

/// Nine quads. `border` is in units and `uvBorder` in texture coordinates, both left, bottom, right, top.
void AddSliced(std::vector<Quad>& quads, const Patch& patch, Vector4 border, Vector4 uvBorder)
{
    const Vector2 both = Vector2(border) + Vector2(border.z, border.w);
    // Borders too big for the area shrink to fit, separately on each axis: 10 left and 10 right in
    // a width of 10 give 0.5, so 5 each and an empty middle. The tiny lower bound avoids dividing
    // by zero when there is no border.
    const Vector2 shrink = glm::min(patch.Area.Size / glm::max(both, Vector2(1e-6f)), Vector2(1));
    const auto cuts = [](Rect rect, Vector4 inset) {
        return std::array{rect.Min, rect.Min + Vector2(inset), rect.Max() - Vector2(inset.z, inset.w), rect.Max()};
    };
    const auto cell = [](const std::array<Vector2, 4>& lines, std::size_t x, std::size_t y) {
        const Vector2 min(lines[x].x, lines[y].y);
        return Rect{min, Vector2(lines[x + 1].x, lines[y + 1].y) - min};
    };

    const auto lines = cuts(patch.Area, border * Vector4(shrink, shrink));
    // The texture's borders are not shrunk, so a small area still shows the whole corners, only
    // scaled down.
    const auto uvLines = cuts(patch.Uv, uvBorder);
    // Cells run from the bottom left, row by row; number 4 is the middle.
    for (std::size_t i = 0; i < 9; ++i)
        quads.emplace_back(cell(lines, i % 3, i / 3), cell(uvLines, i % 3, i / 3), patch.Tint, patch.Source);
}

/// A fan of triangles, one for each eighth of a turn.
void AddRadial(std::vector<Quad>& quads, const Patch& patch, float amount)
{
    const auto onEdge = [](float turns) {
        const Vector2 direction(std::sin(turns * 2 * k_Pi), std::cos(turns * 2 * k_Pi));
        // Dividing by the longer component pushes the direction out to the edge of a square, then
        // maps it to 0..1: no turn gives (0.5, 1), an eighth gives the corner (1, 1).
        return direction / std::max(std::abs(direction.x), std::abs(direction.y)) * 0.5f + 0.5f;
    };
    constexpr float k_Eighth = 0.125f;
    // Steps of an eighth land on every corner, so each wedge has a straight outer side. An amount
    // of 0.3 gives wedges from 0, 0.125 and 0.25, the last ending at 0.3; an amount of 0 gives
    // none.
    for (float from = 0; from < amount; from += k_Eighth)
    {
        // The centre comes first and last, which folds the quad into a triangle with its points in
        // the usual clockwise order.
        const std::array points{Vector2(0.5f), onEdge(from), onEdge(std::min(from + k_Eighth, amount)), Vector2(0.5f)};
        Quad& quad = quads.emplace_back(patch.Area, patch.Uv, patch.Tint, patch.Source);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            quad.Corners[i] = patch.Area.Min + patch.Area.Size * points[i];
            quad.Uvs[i] = patch.Uv.Min + patch.Uv.Size * points[i];
        }
    }
}

void SetExactSize(RectTransform& rect, Vector2 size)
{
    // With both anchors at one point the parent's size adds nothing, so the size delta is the
    // whole size.
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
    rect.SetSizeDelta(size);
}

} // namespace

// Members are set in the order of their declaration, so the area can read m_Texture after the
// argument has been moved away.
Sprite::Sprite(std::shared_ptr<Texture> texture, std::optional<Rect> area, Vector4 border)
    : Asset(TypeOf<Sprite>()),
      m_Texture(std::move(texture)),
      m_Area(area.value_or(Rect{Vector2(0), Deref(m_Texture, "sprite's texture").Size()})),
      m_Border(border)
{
}

std::shared_ptr<Sprite> Sprite::Load(AssetSource& source, const std::string& path)
{
    if (!path.ends_with(".json"))
        return std::make_shared<Sprite>(Texture::Load(source, path));

    FieldContext context(std::make_shared<Document>(path, AsText(source.ReadBytes(path)), source.shared_from_this()));
    const Field root(context);
    std::shared_ptr<Sprite> sprite = Read(root);
    // Must follow Read, which marks the fields that are known.
    root.RejectUnread();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Read(const Field& field)
{
    const auto texture = field["texture"].As<std::shared_ptr<Texture>>();
    if (!texture)
        field["texture"].Fail("a sprite needs a texture");
    const Vector4 area = field.ValueOr("rect", Vector4(0, 0, Vector2(texture->Size())));
    return std::make_shared<Sprite>(texture, Rect{area, {area.z, area.w}}, field.ValueOr("border", Vector4(0)));
}

Rect Sprite::Uv() const
{
    const Vector2 size = m_Texture->Size();
    // An area 64 wide at x = 32 in a texture 256 wide starts at 0.125 and spans 0.25.
    return {m_Area.Min / size, m_Area.Size / size};
}

void Image::SetNativeSize()
{
    if (m_Sprite)
        SetExactSize(GetRect(), m_Sprite->Size());
}

void Image::Read(const Field& field)
{
    Graphic::Read(field);
    field.Read("sprite", m_Sprite);
    field.Read("mode", m_Mode);
    field.Read("fillMethod", m_FillMethod);
    field.Read("cornerRadius", m_CornerRadius);
    // Goes through the setter to be limited to 0..1, which the radial fan relies on to stop after
    // one turn.
    SetFillAmount(field.ValueOr("fillAmount", m_FillAmount));
}

void Image::OnPopulateMesh(std::vector<Quad>& quads)
{
    Patch patch{GetRect().LocalRect(), m_Sprite ? m_Sprite->Uv() : k_WholeTexture, ToColor32(GetColor()),
                m_Sprite ? m_Sprite->GetTexture().get() : nullptr};
    // Written as a negation so that a NaN size is turned away along with empty and negative ones.
    if (!(patch.Area.Size.x > 0 && patch.Area.Size.y > 0))
        return;

    // Filled comes first, so it ignores borders and rounding. A sliced image without a sprite
    // falls through to the rounded or plain box.
    if (m_Mode == ImageMode::Filled)
    {
        if (m_FillMethod == FillMethod::Radial)
            return AddRadial(quads, patch, m_FillAmount);
        const bool isHorizontal = m_FillMethod == FillMethod::Horizontal;
        quads.push_back(patch.Part({0, 0}, isHorizontal ? Vector2(m_FillAmount, 1) : Vector2(1, m_FillAmount)));
    }
    else if (m_Sprite && m_Mode == ImageMode::Sliced)
    {
        const Vector2 pixels = patch.Source->Size();
        // Borders count pixels of the texture, so they are divided by its full size and not by the
        // sprite's.
        AddSliced(quads, patch, m_Sprite->Border(), m_Sprite->Border() / Vector4(pixels, pixels));
    }
    else if (!m_Sprite && m_CornerRadius > 0)
    {
        // A radius above half the shorter side would make corners overlap: 20 on a box of 100 by
        // 30 becomes 15.
        const float radius = std::min({m_CornerRadius, patch.Area.Size.x / 2, patch.Area.Size.y / 2});
        patch.Uv = GlyphAtlas::Disc(radius * PixelScale()).Uv;
        patch.Source = GlyphAtlas::GetTexture().get();
        // Half the disc on each side leaves the middle slices no width in the texture, so they
        // stretch its fully covered centre.
        AddSliced(quads, patch, Vector4(radius), Vector4(patch.Uv.Size, patch.Uv.Size) * 0.5f);
    }
    else
    {
        quads.push_back(patch.Part({0, 0}, {1, 1}));
    }
}

void RawImage::SetNativeSize()
{
    if (m_Texture)
        SetExactSize(GetRect(), m_Texture->Size());
}

void RawImage::Read(const Field& field)
{
    Graphic::Read(field);
    field.Read("texture", m_Texture);
}

void RawImage::OnPopulateMesh(std::vector<Quad>& quads)
{
    // Without a texture the source is null, which draws a box of solid colour.
    quads.emplace_back(GetRect().LocalRect(), k_WholeTexture, ToColor32(GetColor()), m_Texture.get());
}

void SpriteRenderer::Read(const Field& field)
{
    Renderer::Read(field);
    field.Read("sprite", SharedSprite);
}

} // namespace Engine
