/*
 * Records a scene's lighting into components and puts it back in force. SceneLightingSetting works
 * in two matching directions, each covering the render settings first and then the lightmaps with
 * the renderers that use them. The other components hand a baked texture to a reflection probe and
 * share out weight between a day and a night volume.
 */
#include "crowd/scenesync/SceneSettings.h"

#include "engine/scene/Template.h"
#include "foundation/utils/SceneUtils.h"

namespace Brn::Sync
{

using namespace Engine;

namespace
{

const ComponentRegistration<SceneLightingSetting> k_SceneLightingSetting;
const ComponentRegistration<ReflectionProbeSetting> k_ReflectionProbeSetting;
const ComponentRegistration<SceneGlobalVolumeSetting> k_SceneGlobalVolumeSetting;

} // namespace

void LightmapDataSync::Read(const Field& field)
{
    field.Read("lightmapColor", lightmapColor);
    field.Read("lightmapDir", lightmapDir);
    field.Read("shadowMask", shadowMask);
}

// The renderer must exist, as its values are read at once. Only Apply copes with an absent one.
RenderInfoSync::RenderInfoSync(Handle<Renderer> renderer)
    : TargetRender(renderer), lightmapIndex(renderer->LightmapIndex), lightmapScaleOffset(renderer->LightmapScaleOffset)
{
}

void RenderInfoSync::Apply() const
{
    if (!TargetRender)
        return;
    TargetRender->LightmapIndex = lightmapIndex;
    TargetRender->LightmapScaleOffset = lightmapScaleOffset;
}

void RenderInfoSync::Read(const Field& field)
{
    field.Read("TargetRender", TargetRender);
    field.Read("lightmapIndex", lightmapIndex);
    field.Read("lightmapScaleOffset", lightmapScaleOffset);
}

void SceneLightingSetting::GetCurrentSetting()
{
    RenderData.Record();
    GetLightmapSettings();
}

void SceneLightingSetting::SetCurrentSetting() const
{
    RenderData.Apply();
    SetLightmapSettings();
}

void SceneLightingSetting::GetLightmapSettings()
{
    const LightmapSettings& current = Lighting::Lightmaps();
    lightmapsMode = current.Mode;
    // Sets the list even when the scene has no lightmaps. An empty list later clears the live
    // ones, whereas an absent list leaves them alone.
    lightMaps.emplace(current.Lightmaps.begin(), current.Lightmaps.end());

    // Starts afresh, so that recording again does not pile up old renderers.
    lightMapRenders.clear();
    for (const Handle<SceneObject> object : FindObjects<SceneObject>())
    {
        if (!object->ActiveInHierarchy() || object->Tag() != BakedLightMapTag)
            continue;
        // A tagged object below another tagged one has its renderers recorded twice, with equal
        // values, so applying both gives the same result.
        for (const Handle<Renderer> renderer : object->GetComponentsInChildren<Renderer>())
            lightMapRenders.emplace_back(renderer);
    }
}

void SceneLightingSetting::SetLightmapSettings() const
{
    LightmapSettings& current = Lighting::Lightmaps();
    current.Mode = lightmapsMode;
    if (!lightMaps)
        return;

    // A renderer's lightmapIndex is a position in this list. Old entries must go first, or the new
    // ones would be shifted away from their indices.
    current.Lightmaps.clear();
    for (const LightmapDataSync& lightmap : *lightMaps)
        current.Lightmaps.push_back(lightmap.ToLightmapData());
    for (const RenderInfoSync& renderer : lightMapRenders)
        renderer.Apply();
}

void SceneLightingSetting::Read(const Field& field)
{
    field.Read("RenderData", RenderData);
    field.Read("lightmapsMode", lightmapsMode);
    field.Read("lightMaps", lightMaps);
    field.Read("BakedLightMapTag", BakedLightMapTag);
    field.Read("lightMapRenders", lightMapRenders);
}

void ReflectionProbeSetting::Read(const Field& field)
{
    field.Read("BakedTexture", BakedTexture);
}

ReflectionProbe& ReflectionProbeSetting::Probe() const
{
    // Shared by Start and GetCurrentCubeMap, both of which need a probe on the same object.
    return Deref(Owner().GetComponent<ReflectionProbe>(), "reflection probe");
}

void SceneGlobalVolumeSetting::SetTimeProgress(float progress) const
{
    if (!DaytimeVolume || !NighttimeVolume)
        return;
    // The weights add up to 1. At 0.25 day has 0.75 and night 0.25, and both stay active. At 0
    // only day is active, and at 1 only night.
    DaytimeVolume->Weight = 1 - progress;
    NighttimeVolume->Weight = progress;
    TqGame::Utils::SetActiveSafe(NighttimeVolume, progress > 0);
    TqGame::Utils::SetActiveSafe(DaytimeVolume, progress < 1);
}

void SceneGlobalVolumeSetting::Read(const Field& field)
{
    field.Read("DaytimeVolume", DaytimeVolume);
    field.Read("NighttimeVolume", NighttimeVolume);
}

} // namespace Brn::Sync
