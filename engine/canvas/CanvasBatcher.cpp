/*
 * Turns a canvas's items into one mesh and draws it in as few steps as their order allows. Update
 * refreshes the quads and rebuilds the mesh only when the items differ from the last ones; Draw
 * replays the stored batches. Batch and sub-mesh share an index, so Join adds them in pairs.
 */
#include "engine/canvas/CanvasBatcher.h"

#include "engine/assets/Field.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Font.h"
#include "engine/core/Log.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Engine
{
namespace
{

const PropertyId k_MainTex = "_MainTex";
const PropertyId k_GlyphTex = "_GlyphTex";

} // namespace

void CanvasBatcher::Update(std::vector<CanvasItem>& items, float pixelScale)
{
    // A full glyph atlas starts afresh, which outdates the quads that were made before.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::uint32_t epoch = GlyphAtlas::Epoch();
        for (CanvasItem& item : items)
        {
            Log::Guard([&] { std::ignore = item.Drawn->Quads(pixelScale); });
            // Taken after Quads, so that it belongs to the quads as they are now and the
            // comparison below can tell them from older ones.
            item.Revision = item.Drawn->Revision();
        }
        if (epoch == GlyphAtlas::Epoch())
            break;
    }
    if (items == m_Items)
        return;

    ++Canvases::Counters().MeshRebuilds;
    // A copy, because the caller reuses its list for the next canvas.
    m_Items = items;
    m_Batches.clear();
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    clear(m_Data.Positions, m_Data.Colors, m_Data.Uv0, m_Data.Uv1, m_Data.Uv2, m_Data.Indices, m_Data.SubMeshes);
    for (const CanvasItem& item : m_Items)
    {
        for (const Quad& quad : item.Drawn->Quads(pixelScale))
            Append(item, quad);
    }
    m_Mesh->SetData(m_Data);
}

void CanvasBatcher::Draw(RenderTarget& target) const
{
    if (m_Batches.empty())
        return;
    const Vector2 size = target.Size();
    // One unit is one pixel, with (0, 0) at the lower left.
    Graphics::SetView(target, glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
    for (std::size_t index = 0; index < m_Batches.size(); ++index)
    {
        m_Values->Set(k_GlyphTex, GlyphAtlas::GetTexture());
        m_Values->Set(k_MainTex, m_Batches[index].Source);
        Graphics::DrawNow(
            {.Geometry = m_Mesh, .Surface = m_Batches[index].Surface, .SubMeshIndex = index, .Values = m_Values});
    }
    m_Values->Clear();
}

void CanvasBatcher::Append(const CanvasItem& item, const Quad& quad)
{
    // Glyphs are drawn for the pixel grid, so a graphic's origin is kept on it.
    const Vector2 origin = glm::round(Vector2(item.LocalToScreen[3]));
    std::array<Vector2, 4> corners;
    Vector2 min(std::numeric_limits<float>::infinity());
    Vector2 max = -min;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // The w of 0 leaves out the matrix's translation; the rounded origin takes its place.
        corners[i] = origin + Vector2(item.LocalToScreen * Vector4(quad.Corners[i], 0, 0));
        min = glm::min(min, corners[i]);
        max = glm::max(max, corners[i]);
    }
    min = glm::max(min, Vector2(item.Clip));
    max = glm::min(max, Vector2(item.Clip.z, item.Clip.w));
    const Color32 color = ToColor32(ToColor(quad.Tint) * item.Tint);
    // The bounds serve only this test. A quad partly inside keeps its full corners, and its clip
    // goes along in Uv1.
    if (min.x >= max.x || min.y >= max.y || color.a == 0)
        return;

    // Glyphs pass no picture to Join, as their atlas has a texture slot of its own; text therefore
    // does not split a batch over its texture.
    const bool isGlyph = quad.Source && quad.Source == GlyphAtlas::GetTexture().get();
    Texture* picture = isGlyph ? nullptr : quad.Source;
    if (!m_DefaultMaterial)
        m_DefaultMaterial = Resources::Load<Material>("engine/materials/Canvas.material.json");
    Join(item.Drawn->GetMaterial() ? item.Drawn->GetMaterial() : m_DefaultMaterial, picture);

    const auto first = static_cast<std::uint32_t>(m_Data.Positions.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        m_Data.Positions.emplace_back(corners[i], 0);
        m_Data.Colors.push_back(color);
        m_Data.Uv0.push_back(quad.Uvs[i]);
        m_Data.Uv1.push_back(item.Clip);
        // Tells the kinds apart: (1, 0) for a picture, (0, 1) for a glyph, (0, 0) for plain
        // colour.
        m_Data.Uv2.emplace_back(picture != nullptr, isGlyph, 0, 0);
    }
    // Two triangles over four corners: with first at 8, the indices are 8, 9, 10 and 8, 10, 11.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
        m_Data.Indices.push_back(first + corner);
    m_Data.SubMeshes.back().IndexCount += 6;
}

void CanvasBatcher::Join(const std::shared_ptr<Material>& material, Texture* source)
{
    const Batch* last = m_Batches.empty() ? nullptr : &m_Batches.back();
    // Only a new material or a second, different picture starts a batch. Plain, picture A, glyph,
    // picture A share one if the material is the same; picture B then opens another.
    if (!last || last->Surface != material || (source && last->Source && last->Source.get() != source))
    {
        m_Batches.push_back({material, nullptr});
        m_Data.SubMeshes.push_back({static_cast<std::uint32_t>(m_Data.Indices.size()), 0});
    }
    // A batch begun without a picture adopts the first that comes, and shares its ownership so the
    // texture lives until the batch is dropped.
    if (source && !m_Batches.back().Source)
        m_Batches.back().Source = std::static_pointer_cast<Texture>(source->shared_from_this());
}

} // namespace Engine
