#pragma once

#include "crowd/animation/BakeData.h"

// The stored forms of a crowd unit. Their JSON fields have the names of their members.
namespace Stanlo::Animation
{

/// Something that a unit carries. The renderer uses the material and sub-mesh 0 of the mesh.
struct Attachment
{
    std::shared_ptr<Engine::Material> m_Material;
    std::shared_ptr<Engine::Mesh> m_Mesh;
    Engine::Vector3 m_Offset{0};
    Engine::Quaternion m_Rotation = Engine::k_IdentityRotation;
    float m_Scale = 1;
    std::int32_t m_SocketID = 0;

    void Read(const Engine::Field& field);
};

class AttachmentAsset final : public Engine::Asset
{
public:
    AttachmentAsset() : Asset(Engine::TypeOf<AttachmentAsset>()) {}
    [[nodiscard]] static std::shared_ptr<AttachmentAsset> Read(const Engine::Field& field);
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    std::vector<Attachment> m_Data;
};

/// What the present and the older form of a unit have in common.
class UnitAssetBase : public Engine::Asset
{
public:
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    /// Its mesh filter holds all LODs, with the sub-meshes LOD by LOD; its mesh renderer one material for each
    /// sub-mesh of a LOD.
    std::shared_ptr<Engine::Template> m_Template;
    std::int32_t m_LodsCount = 0;
    std::int32_t m_SubmeshesPerLod = 0;
    std::vector<ParsedDataAsset::MotionDesc> m_Motions;
    std::int32_t m_SocketsCount = 0;
    std::vector<std::string> AnimationClipName; ///< Of each motion.

protected:
    using Asset::Asset;
    void ReadCommon(const Engine::Field& field);
};

/// One type of unit, as the crowd renderer takes it.
class CrowdUnitAsset final : public UnitAssetBase
{
public:
    CrowdUnitAsset() : UnitAssetBase(Engine::TypeOf<CrowdUnitAsset>()) {}
    [[nodiscard]] static std::shared_ptr<CrowdUnitAsset> Read(const Engine::Field& field);

    std::string AssetName;
    float m_Scale = 1;
    std::shared_ptr<Engine::Mesh> m_ImposterMesh; ///< Used only together with its material.
    std::shared_ptr<Engine::Material> m_ImposterMaterial;
    std::int32_t m_ClipCount = 0;
    std::vector<BakeClipData> m_Clips;
    std::shared_ptr<AttachmentAsset> m_Attachments;
};

/// The older form of a unit, which the renderer does not take.
class StanloAsset final : public UnitAssetBase
{
public:
    StanloAsset() : UnitAssetBase(Engine::TypeOf<StanloAsset>()) {}
    [[nodiscard]] static std::shared_ptr<StanloAsset> Read(const Engine::Field& field);

    std::shared_ptr<Engine::Mesh> Mesh;
    std::shared_ptr<Engine::Material> Material;
    std::shared_ptr<Engine::TextureArray> AniTextureArray;
};

/// Neither null nor destroyed.
template <std::derived_from<Engine::Asset> T>
[[nodiscard]] bool IsLive(const std::shared_ptr<T>& asset)
{
    return asset && asset->IsAlive();
}

} // namespace Stanlo::Animation
