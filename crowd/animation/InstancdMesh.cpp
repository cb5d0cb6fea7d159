/*
 * Collects transforms and draws one mesh at each of them before rendering. An instance's index is
 * its place in both the transform list and the custom data, and entries are never removed, so an
 * index stays valid for the component's lifetime.
 */
#include "crowd/animation/InstancdMesh.h"

#include "crowd/animation/CrowdUnitAsset.h"

namespace Stanlo::Animation
{

using namespace Engine;

namespace
{

const ComponentRegistration<InstancdMesh> k_InstancdMesh;
const PropertyId k_CustomData = "_Customdata";

} // namespace

std::int32_t InstancdMesh::AddInstance(Handle<Transform> trasnform)
{
    // Checked before anything changes, so a refused object keeps its renderer on. With 1022
    // instances the new index is 1022; with 1023 this throws.
    const std::size_t index = CheckIndex(std::ssize(m_Transforms), k_MaxInstances);
    if (const Handle<MeshRenderer> renderer = trasnform->Owner().GetComponent<MeshRenderer>())
        renderer->SetEnabled(false);
    m_Transforms.push_back(trasnform);
    return static_cast<std::int32_t>(index);
}

void InstancdMesh::SetCustomData(std::int32_t index, Vector4 data)
{
    // The limit is the capacity, not the number of instances, so data may be set before its
    // instance is added.
    m_CustomData[CheckIndex(index, k_MaxInstances)] = data;
}

void InstancdMesh::Read(const Field& field)
{
    field.Read("m_InstanceMesh", m_InstanceMesh);
    field.Read("m_Material", m_Material);
}

void InstancdMesh::OnPreRender()
{
    if (!IsLive(m_InstanceMesh) || !IsLive(m_Material))
        return;

    m_Matrics.clear();
    // A destroyed transform still gets a matrix, all zeros, which collapses its mesh to nothing.
    // Skipping it would shift later instances onto the wrong custom data.
    for (const Handle<Transform> transform : m_Transforms)
        m_Matrics.push_back(transform ? transform->LocalToWorld() : Matrix4x4(0));
    m_Block->SetArray(k_CustomData, std::as_bytes(std::span(m_CustomData)));
    for (std::size_t part = 0; part < m_InstanceMesh->Data().SubMeshes.size(); ++part)
    {
        Graphics::DrawInstanced(
            {.Geometry = m_InstanceMesh, .Surface = m_Material, .SubMeshIndex = part, .Values = m_Block}, m_Matrics);
    }
}

} // namespace Stanlo::Animation
