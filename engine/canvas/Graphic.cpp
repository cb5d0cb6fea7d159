/*
 * Keeps each graphic's quads and rebuilds them only when they are asked for and out of date.
 * Rebuilds and material changes both take a new number from one shared counter, which lets a
 * canvas notice a difference without comparing geometry.
 */
#include "engine/canvas/Graphic.h"

#include "engine/assets/Field.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Font.h"
#include "engine/graphics/Material.h"

namespace Engine
{
namespace
{

std::uint64_t s_LastRevision = 0; ///< Shared, so that a new graphic at an old one's address is told apart.

std::array<Vector2, 4> CornersOf(Rect rect)
{
    return {{{rect.Min.x, rect.Max().y}, rect.Max(), {rect.Max().x, rect.Min.y}, rect.Min}};
}

} // namespace

Quad::Quad(Rect area, Rect uv, Color32 tint, Texture* source)
    : Corners(CornersOf(area)), Uvs(CornersOf(uv)), Tint(tint), Source(source)
{
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    // The exchange copies the argument, which is therefore still whole for the comparison.
    if (std::exchange(m_Material, material) != material)
        SetMaterialDirty();
}

void Graphic::SetMaterialDirty()
{
    m_Revision = ++s_LastRevision;
}

const std::vector<Quad>& Graphic::Quads(float pixelScale)
{
    if (m_Dirty || m_PixelScale != pixelScale || m_AtlasEpoch != GlyphAtlas::Epoch())
    {
        ++Canvases::Counters().GraphicRebuilds;
        m_Dirty = false;
        m_PixelScale = pixelScale;
        // Noted before the quads are made: if the atlas starts afresh halfway through, the epochs
        // differ and the next call builds them again.
        m_AtlasEpoch = GlyphAtlas::Epoch();
        m_Revision = ++s_LastRevision;
        m_Quads.clear();
        OnPopulateMesh(m_Quads);
    }
    return m_Quads;
}

const std::vector<Quad>& Graphic::Quads()
{
    const Canvas* root = Canvas::RootOf(Owner());
    return Quads(root ? root->PixelScale() : 1);
}

void Graphic::Read(const Field& field)
{
    RectComponent::Read(field);
    field.Read("color", m_Color);
    field.Read("material", m_Material);
    field.Read("raycastTarget", RaycastTarget);
}

void Graphic::OnEnable()
{
    GetRect().Running.Drawn = this;
    SetVerticesDirty();
}

void Graphic::OnDisable()
{
    // Another graphic may have taken the place since, and must keep it.
    if (GetRect().Running.Drawn == this)
        GetRect().Running.Drawn = nullptr;
}

} // namespace Engine
