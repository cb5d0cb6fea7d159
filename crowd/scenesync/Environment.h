#pragma once

#include "engine/lighting/Lighting.h"

// Snapshots of the scene's lighting, which can be recorded, stored, blended and put back in force.
namespace Brn::Sync
{

struct SceneRenderSettingData : Engine::RenderSettings
{
    void Record();
    void Apply() const;

    /// Colours are blended with `progress` clamped, numbers without, and whole numbers are truncated. Everything else
    /// is the other's when `progress` is above 0.5.
    [[nodiscard]] SceneRenderSettingData Lerp(const SceneRenderSettingData& other, float progress) const;
};

struct LightRecordData : Engine::LightProperties
{
    /// An absent light is passed over.
    void Record(Engine::Handle<Engine::Light> light);
    void Apply(Engine::Handle<Engine::Light> light) const;

    /// `progress` is clamped throughout. What cannot be blended, the masks included, is the other's from 0.5 on.
    [[nodiscard]] LightRecordData Lerp(const LightRecordData& other, float progress) const;

    void Read(const Engine::Field& field);

    Engine::Vector3 position{0}; ///< In the world, like the rotation.
    Engine::Quaternion rotation = Engine::k_IdentityRotation;
};

/// One time of day. Its JSON fields have the names of its members.
class EnvironmentDataLerpAsset final : public Engine::Asset
{
public:
    using PathOf = Engine::Delegate<std::string(const Engine::Asset&)>;

    EnvironmentDataLerpAsset() : Asset(Engine::TypeOf<EnvironmentDataLerpAsset>()) {}
    [[nodiscard]] static std::shared_ptr<EnvironmentDataLerpAsset> Read(const Engine::Field& field);

    /// The text of its file. `pathOf` is asked where each texture and material that it refers to is stored.
    [[nodiscard]] std::string ToJson(const PathOf& pathOf = {}) const;
    [[nodiscard]] std::size_t ByteSize() const override;

    SceneRenderSettingData RenderSettingData;
    std::vector<LightRecordData> LightRecordDataArray;
};

} // namespace Brn::Sync
