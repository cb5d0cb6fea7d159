#pragma once

#include "crowd/animation/CrowdUnitAsset.h"

/// Turns baked data into engine assets, and looks up a unit's clips. Incomplete data is an ArgumentException.
namespace Stanlo::Animation::Helper
{

/// Three point-filtered slices, one for each row of the bone matrices.
[[nodiscard]] std::shared_ptr<Engine::TextureArray> CreateAnimationTexture(const ParsedDataAsset& asset);

[[nodiscard]] std::vector<LODMesh> CreateLodMeshes(const ParsedDataAsset& asset);

/// All LODs in one mesh, with the sub-meshes LOD by LOD and without that one of each LOD.
[[nodiscard]] std::shared_ptr<Engine::Mesh> CombineMesh(const ParsedDataAsset& asset, std::int32_t discardSubmehIndex);

/// The assets that every copy of a unit's template shares. What the template lacks is empty.
struct SharedModel
{
    std::shared_ptr<Engine::Mesh> Mesh;
    std::vector<std::shared_ptr<Engine::Material>> Materials;
};
[[nodiscard]] SharedModel GetSharedModel(const Engine::Template& unitTemplate);

/// These answer -1 for whatever is missing. A length that is asked for a motion the unit lacks is also logged.
[[nodiscard]] std::int32_t GetClipIndex(const std::shared_ptr<CrowdUnitAsset>& asset, std::string_view clipName);
[[nodiscard]] float GetClipLength(const std::shared_ptr<CrowdUnitAsset>& asset, std::int32_t index);
[[nodiscard]] float GetClipLength(const std::shared_ptr<CrowdUnitAsset>& asset, std::string_view clipName);
[[nodiscard]] std::int32_t IndexOf(std::span<const std::string> arr, std::string_view target);

} // namespace Stanlo::Animation::Helper
