#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/graphics/Graphics.h"

namespace Engine
{

/// One graphic as it appears on the screen.
struct CanvasItem
{
    Graphic* Drawn;
    Matrix4x4 LocalToScreen;
    Vector4 Clip; ///< Pixels: the minimum in xy, the maximum in zw.
    Color Tint;
    bool BlocksRaycasts;
    std::uint64_t Revision = 0;

    bool operator==(const CanvasItem&) const = default;
};

/// Turns a canvas's items into one mesh. Clips travel in the vertices, and solid colours and glyphs mix with any
/// texture, so only another material or a second sprite texture costs a draw call.
class CanvasBatcher
{
public:
    /// Builds the mesh again only if the items differ from the last ones.
    void Update(std::vector<CanvasItem>& items, float pixelScale);
    void Draw(RenderTarget& target) const;

private:
    struct Batch
    {
        std::shared_ptr<Material> Surface;
        std::shared_ptr<Texture> Source;
    };

    void Append(const CanvasItem& item, const Quad& quad);
    void Join(const std::shared_ptr<Material>& material, Texture* source);

    std::vector<CanvasItem> m_Items;
    std::vector<Batch> m_Batches; ///< One for each sub-mesh.
    MeshData m_Data;
    std::shared_ptr<Mesh> m_Mesh = std::make_shared<Mesh>();
    std::shared_ptr<Material> m_DefaultMaterial;
    std::shared_ptr<ShaderValues> m_Values = std::make_shared<ShaderValues>();
};

} // namespace Engine
