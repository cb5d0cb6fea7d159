#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/scene/Component.h"

namespace Engine
{

/// Gives its object a shape.
class MeshFilter final : public Component
{
public:
    void Read(const Field& field) override;

    std::shared_ptr<Mesh> SharedMesh;
};

/// Base of the components that draw their object with materials.
class Renderer : public Component
{
public:
    /// The first material, or null.
    [[nodiscard]] std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    void Read(const Field& field) override;

    std::vector<std::shared_ptr<Material>> SharedMaterials; ///< One for each sub-mesh.
    std::int32_t LightmapIndex = -1;                        ///< -1 when it is in none.
    Vector4 LightmapScaleOffset{1, 1, 0, 0};
};

/// Draws the mesh of its object's MeshFilter.
class MeshRenderer final : public Renderer
{
    void OnPreRender() override;
};

} // namespace Engine
