/*
 * Builds engine assets from baked unit data and answers questions about a unit's clips, keeping no
 * state between calls. Both mesh builders go through AppendLod, which rebases one LOD onto what
 * the mesh already holds: CreateLodMeshes gives it a fresh mesh for each LOD, CombineMesh the same
 * one again and again. A clip length asked for by name first becomes an index into the name list
 * and then selects a motion, so the two lists must have the same order.
 */
#include "crowd/animation/Helper.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"

#include <algorithm>

namespace Stanlo::Animation::Helper
{

using namespace Engine;

namespace
{

template <typename T>
void Append(std::vector<T>& target, const std::vector<T>& items)
{
    target.insert(target.end(), items.begin(), items.end());
}

// Joins the rows into one run of texels, in argument order, so row n becomes slice n. The size
// check keeps a short or long row from shifting the slices after it.
template <typename Texel>
std::shared_ptr<TextureArray> MakeSlices(Int2 size, TextureFormat format,
                                         std::initializer_list<const std::vector<Texel>*> rows)
{
    auto texture = std::make_shared<TextureArray>(size, static_cast<std::int32_t>(rows.size()), format);
    std::vector<Texel> texels;
    for (const std::vector<Texel>* row : rows)
    {
        if (std::ssize(*row) != size.x * size.y)
            throw ArgumentException("A row of the skin data does not fill its slice.");
        Append(texels, *row);
    }
    texture->SetFilter(FilterMode::Point);
    texture->SetPixels(std::as_bytes(std::span(texels)));
    return texture;
}

// Sub-mesh ranges move by the indices already present, and the indices themselves by the vertices
// already present. After a LOD of 100 vertices and 300 indices, a part with indexStart 0 starts at
// 300 and its index 5 becomes 105. baseVertex stays as it is, since shifting it too would count
// the 100 twice. A discarded sub-mesh loses just its range; its indices and vertices stay, so the
// offsets of the other parts still hold.
void AppendLod(MeshData& mesh, const ParsedDataAsset::MeshData& lod, std::int32_t discardedSubMesh)
{
    const auto firstIndex = static_cast<std::uint32_t>(mesh.Indices.size());
    const auto firstVertex = static_cast<std::uint32_t>(mesh.Positions.size());
    for (std::int32_t slot = 0; slot < std::ssize(lod.submeshdescs); ++slot)
    {
        const ParsedDataAsset::SubMeshDesc& part = lod.submeshdescs[slot];
        if (slot != discardedSubMesh)
        {
            mesh.SubMeshes.push_back({firstIndex + part.indexStart, static_cast<std::uint32_t>(part.indexCount),
                                      static_cast<std::uint32_t>(part.baseVertex)});
        }
    }
    for (const std::int32_t index : lod.triangles)
        mesh.Indices.push_back(firstVertex + index);
    Append(mesh.Positions, lod.vertices);
    Append(mesh.Normals, lod.normals);
    Append(mesh.Tangents, lod.tangents);
    Append(mesh.Uv0, lod.uv0);
    Append(mesh.Uv2, lod.uv2);
}

} // namespace

std::shared_ptr<TextureArray> CreateAnimationTexture(const ParsedDataAsset& asset)
{
    const ParsedDataAsset::SkinData& skin = asset.m_SkinData;
    const Int2 size(skin.Width, skin.Height);
    // Half-precision rows win when both forms are present; Row16_0 alone decides, and the size
    // check in MakeSlices then catches missing companions.
    if (!skin.Row16_0.empty())
        return MakeSlices(size, TextureFormat::RgbaHalf, {&skin.Row16_0, &skin.Row16_1, &skin.Row16_2});
    return MakeSlices(size, TextureFormat::RgbaFloat, {&skin.Row32_0, &skin.Row32_1, &skin.Row32_2});
}

std::vector<LODMesh> CreateLodMeshes(const ParsedDataAsset& asset)
{
    std::vector<LODMesh> meshes;
    for (const ParsedDataAsset::MeshData& lod : asset.m_LodMeshesData)
    {
        MeshData data;
        // Slots count from 0, so -1 discards nothing.
        AppendLod(data, lod, -1);
        meshes.push_back({std::make_shared<Mesh>(data)});
    }
    return meshes;
}

// With 3 LODs of 2 sub-meshes each, discarding 1 leaves 3 sub-meshes, one for each LOD. A LOD
// without that slot keeps all its parts.
std::shared_ptr<Mesh> CombineMesh(const ParsedDataAsset& asset, std::int32_t discardSubmehIndex)
{
    MeshData data;
    for (const ParsedDataAsset::MeshData& lod : asset.m_LodMeshesData)
        AppendLod(data, lod, discardSubmehIndex);
    if (data.SubMeshes.empty())
        data.SubMeshes.emplace_back(); // to the host, none would mean one that draws everything
    return std::make_shared<Mesh>(data);
}

SharedModel GetSharedModel(const Template& unitTemplate)
{
    // A template's components exist only in its copies. Under an inactive parent, this one never wakes.
    const Handle<SceneObject> holder = SceneObject::Create("Unit template");
    // Runs on every way out, including an exception from a later line. The model holds shared
    // pointers, so its assets outlive the holder.
    const ScopeExit discard([&] { holder->DestroyNow(); });
    holder->SetActive(false);
    const Handle<SceneObject> copy = unitTemplate.Instantiate(holder->GetTransform());

    SharedModel model;
    if (const Handle<MeshFilter> filter = copy->GetComponent<MeshFilter>())
        model.Mesh = filter->SharedMesh;
    if (const Handle<MeshRenderer> renderer = copy->GetComponent<MeshRenderer>())
        model.Materials = renderer->SharedMaterials;
    return model;
}

std::int32_t GetClipIndex(const std::shared_ptr<CrowdUnitAsset>& asset, std::string_view clipName)
{
    return IsLive(asset) ? IndexOf(asset->AnimationClipName, clipName) : -1;
}

float GetClipLength(const std::shared_ptr<CrowdUnitAsset>& asset, std::int32_t index)
{
    if (!IsLive(asset) || asset->m_Motions.empty())
        return -1;
    if (index >= 0 && index < std::ssize(asset->m_Motions))
        return asset->m_Motions[index].AvgDuration;
    // Reached only when the unit has motions: with 3 of them, index 3 and index -1 are both
    // logged, while a unit without motions answers silently.
    Log::Error("传入的动画下标越界：{0}/{1}", index, asset->m_Motions.size());
    return -1;
}

// An unknown name arrives at the other overload as -1, and is logged there if the unit has
// motions.
float GetClipLength(const std::shared_ptr<CrowdUnitAsset>& asset, std::string_view clipName)
{
    return GetClipLength(asset, GetClipIndex(asset, clipName));
}

// The first of several equal names wins: "run" in {"idle", "run", "run"} gives 1. An empty target
// is never found, even if the list holds an empty name.
std::int32_t IndexOf(std::span<const std::string> arr, std::string_view target)
{
    const auto found = std::ranges::find(arr, target);
    return target.empty() || found == arr.end() ? -1 : static_cast<std::int32_t>(found - arr.begin());
}

} // namespace Stanlo::Animation::Helper
