/*
 * Fills the crowd's animation, unit and attachment data from serialized fields. Plain values read
 * into themselves, while assets have a static Read that creates the object, fills it and returns
 * it shared. Both unit assets first call ReadCommon for the part they share, then read their own
 * fields. The quoted names are the keys of the stored data, so renaming a member must leave its
 * key as it is.
 */
#include "crowd/animation/CrowdUnitAsset.h"

namespace Stanlo::Animation
{

using namespace Engine;

// MotionName stays empty and the state is dropped, as the config has no field for it. The clip
// list is copied, but the clips themselves are shared.
MotionDefineConfig::MotionDefineConfig(const MotionDefine& motion)
    : AvgDuring(motion.AvgDuring()), Clips(motion.Clips())
{
}

void MotionDefineConfig::AutoSetAvgDuring()
{
    float total = 0;
    for (const std::shared_ptr<AnimationClip>& clip : Clips)
        total += IsLive(clip) ? clip->Length : 0;
    // Without the check an empty list would divide zero by zero and give NaN.
    AvgDuring = Clips.empty() ? 0 : total / static_cast<float>(Clips.size());
}

void MotionDefineConfig::Read(const Field& field)
{
    field.Read("MotionName", MotionName);
    field.Read("AvgDuring", AvgDuring);
    field.Read("Clips", Clips);
}

// Fills the private members directly, so a motion can be loaded without going through a
// MotionDefineConfig.
void MotionDefine::Read(const Field& field)
{
    field.Read("m_State", m_State);
    field.Read("m_AvgDuring", m_AvgDuring);
    field.Read("m_Clips", m_Clips);
}

std::shared_ptr<AssetsToBake> AssetsToBake::Read(const Field& field)
{
    // Created with the member defaults, then filled in place; as a static member, Read can reach
    // the private lists without the setters.
    auto asset = std::make_shared<AssetsToBake>();
    field.Read("m_Format", asset->m_Format);
    field.Read("m_UseBlinn_Phong", asset->m_UseBlinn_Phong);
    field.Read("m_DiscardSubmesh", asset->m_DiscardSubmesh);
    field.Read("m_LodTemplates", asset->m_LodTemplates);
    field.Read("m_Motions", asset->m_Motions);
    field.Read("m_Sockets", asset->m_Sockets);
    field.Read("m_CapsuleShadowMesh", asset->m_CapsuleShadowMesh);
    return asset;
}

// These four fields make up the whole 16-byte record that the header asserts, so adding one means
// changing that layout too.
void BakeClipData::Read(const Field& field)
{
    field.Read("StartPixelX", StartPixelX);
    field.Read("HeightOffset", HeightOffset);
    field.Read("TextureRange", TextureRange);
    field.Read("Duration", Duration);
}

// The padding member is not read and stays 0; it only brings the record to 16 bytes.
void ParsedDataAsset::MotionDesc::Read(const Field& field)
{
    field.Read("StartIndex", StartIndex);
    field.Read("Count", Count);
    field.Read("AvgDuration", AvgDuration);
}

void Attachment::Read(const Field& field)
{
    field.Read("m_Material", m_Material);
    field.Read("m_Mesh", m_Mesh);
    field.Read("m_Offset", m_Offset);
    field.Read("m_Rotation", m_Rotation);
    field.Read("m_Scale", m_Scale);
    field.Read("m_SocketID", m_SocketID);
}

std::shared_ptr<AttachmentAsset> AttachmentAsset::Read(const Field& field)
{
    auto asset = std::make_shared<AttachmentAsset>();
    field.Read("m_Data", asset->m_Data);
    return asset;
}

// Holds what CrowdUnitAsset and StanloAsset have in common. A field added here is read for both,
// so the data of both kinds is concerned.
void UnitAssetBase::ReadCommon(const Field& field)
{
    field.Read("m_Template", m_Template);
    field.Read("m_LodsCount", m_LodsCount);
    field.Read("m_SubmeshesPerLod", m_SubmeshesPerLod);
    field.Read("m_Motions", m_Motions);
    field.Read("m_SocketsCount", m_SocketsCount);
    field.Read("AnimationClipName", AnimationClipName);
}

std::shared_ptr<CrowdUnitAsset> CrowdUnitAsset::Read(const Field& field)
{
    auto unit = std::make_shared<CrowdUnitAsset>();
    unit->ReadCommon(field);
    field.Read("AssetName", unit->AssetName);
    field.Read("m_Scale", unit->m_Scale);
    field.Read("m_ImposterMesh", unit->m_ImposterMesh);
    field.Read("m_ImposterMaterial", unit->m_ImposterMaterial);
    // The clip count is read on its own and not derived from m_Clips, so the stored data has to
    // keep the two in step.
    field.Read("m_ClipCount", unit->m_ClipCount);
    field.Read("m_Clips", unit->m_Clips);
    field.Read("m_Attachments", unit->m_Attachments);
    return unit;
}

std::shared_ptr<StanloAsset> StanloAsset::Read(const Field& field)
{
    auto unit = std::make_shared<StanloAsset>();
    // The shared part goes into the same object as the mesh, material and texture array that
    // follow.
    unit->ReadCommon(field);
    field.Read("Mesh", unit->Mesh);
    field.Read("Material", unit->Material);
    field.Read("AniTextureArray", unit->AniTextureArray);
    return unit;
}

} // namespace Stanlo::Animation
