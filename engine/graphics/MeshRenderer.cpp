/*
 * Connects scene objects to drawing: a filter holds the mesh, a renderer holds the materials, and
 * before rendering the two are paired into one draw for each sub-mesh.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/scene/Template.h"

namespace Engine
{
namespace
{

const ComponentRegistration<MeshFilter> k_MeshFilter;
const ComponentRegistration<MeshRenderer> k_MeshRenderer;

} // namespace

void MeshFilter::Read(const Field& field)
{
    field.Read("mesh", SharedMesh);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const
{
    return SharedMaterials.empty() ? nullptr : SharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    // Grows an empty list to one slot but keeps any further materials.
    SharedMaterials.resize(std::max<std::size_t>(SharedMaterials.size(), 1));
    SharedMaterials.front() = std::move(material);
}

void Renderer::Read(const Field& field)
{
    field.Read("materials", SharedMaterials);
}

void MeshRenderer::OnPreRender()
{
    const Handle<MeshFilter> filter = Owner().GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh)
        return;

    const std::shared_ptr<Mesh>& mesh = filter->SharedMesh;
    // The shorter list decides: three sub-meshes with two materials draw parts 0 and 1. A null
    // material skips just its own part.
    for (std::size_t part = 0; part < std::min(mesh->Data().SubMeshes.size(), SharedMaterials.size()); ++part)
    {
        if (SharedMaterials[part])
            Graphics::Draw({mesh, SharedMaterials[part], GetTransform().LocalToWorld(), part, Owner().Layer()});
    }
}

} // namespace Engine
