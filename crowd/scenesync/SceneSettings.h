#pragma once

#include "crowd/scenesync/Environment.h"
#include "engine/graphics/MeshRenderer.h"

// Components that keep a scene's lighting with the scene. Their JSON fields have the names of their members.
namespace Brn::Sync
{

struct LightmapDataSync
{
    LightmapDataSync() = default;
    explicit LightmapDataSync(const Engine::Lightmap& data)
        : lightmapColor(data.Colors), lightmapDir(data.Directions), shadowMask(data.ShadowMask)
    {
    }

    [[nodiscard]] Engine::Lightmap ToLightmapData() const { return {lightmapColor, lightmapDir, shadowMask}; }
    void Read(const Engine::Field& field);

    std::shared_ptr<Engine::Texture> lightmapColor;
    std::shared_ptr<Engine::Texture> lightmapDir;
    std::shared_ptr<Engine::Texture> shadowMask;
};

/// Where one renderer lies in the lightmaps.
struct RenderInfoSync
{
    RenderInfoSync() = default;
    explicit RenderInfoSync(Engine::Handle<Engine::Renderer> renderer);

    /// Does nothing once the renderer has gone.
    void Apply() const;
    void Read(const Engine::Field& field);

    Engine::Handle<Engine::Renderer> TargetRender;
    std::int32_t lightmapIndex = 0;
    Engine::Vector4 lightmapScaleOffset{0};
};

/// Puts its render settings and lightmaps in force when it starts. The Get operations record the live scene into it.
class SceneLightingSetting final : public Engine::Component
{
public:
    void GetCurrentSetting();
    void SetCurrentSetting() const;
    void GetCurrentLightingSetting() { RenderData.Record(); }
    void SetRenderSetting() const { RenderData.Apply(); }

    /// Records the renderers of every active object with the tag, and of their active descendants.
    void GetLightmapSettings();

    /// Without `lightMaps`, only the mode is set.
    void SetLightmapSettings() const;

    void Read(const Engine::Field& field) override;

    SceneRenderSettingData RenderData;
    Engine::LightmapsMode lightmapsMode = Engine::LightmapsMode::NonDirectional;
    std::optional<std::vector<LightmapDataSync>> lightMaps;
    std::string BakedLightMapTag = "BakedLightMap";
    std::vector<RenderInfoSync> lightMapRenders;

private:
    void Start() override { SetCurrentSetting(); }
};

/// Gives the reflection probe beside it a baked texture when it starts.
class ReflectionProbeSetting final : public Engine::Component
{
public:
    void GetCurrentCubeMap() { BakedTexture = Probe().BakedTexture; }
    void Read(const Engine::Field& field) override;

    std::shared_ptr<Engine::Texture> BakedTexture;

private:
    void Start() override { Probe().BakedTexture = BakedTexture; }
    [[nodiscard]] Engine::ReflectionProbe& Probe() const;
};

/// Fades between a daytime and a night-time volume.
class SceneGlobalVolumeSetting final : public Engine::Component
{
public:
    /// 0 is day and 1 night; it is not clamped. A volume without weight is deactivated. Needs both volumes.
    void SetTimeProgress(float progress) const;
    void Read(const Engine::Field& field) override;

    Engine::Handle<Engine::Volume> DaytimeVolume;
    Engine::Handle<Engine::Volume> NighttimeVolume;
};

} // namespace Brn::Sync
