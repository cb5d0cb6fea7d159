/*
 * Loads a map's description, its height map and its zombie spawners from JSON fields. The two
 * asset readers create a new object and hand it back shared, while the spawner readers fill an
 * object that already exists. Nested spawner types each have a Read of their own, so a group leads
 * to its configs, and these to their zooms.
 */
#include "crowd/scenesync/MapData.h"

namespace Brn::Sync
{

using namespace Engine;

namespace
{

const ComponentRegistration<ZombieSpawnerZoomConfig> k_ZombieSpawnerZoomConfig;
const ComponentRegistration<ZombieSpanwerConfigGroup> k_ZombieSpanwerConfigGroup;

// A missing key leaves the pose as it was, so the defaults of the new map stand.
void ReadPose(const Field& owner, std::string_view key, TqGame::TransformData& pose)
{
    const std::optional<Field> field = owner.Find(key);
    if (!field)
        return;
    field->Read("Position", pose.Position);
    field->Read("Rotation", pose.Rotation);
    field->Read("Scale", pose.Scale);
    // Has to come after the three reads, because a member counts as unread until one of them has
    // asked for it.
    field->RejectUnread();
}

} // namespace

std::shared_ptr<BrennarMapData> BrennarMapData::Read(const Field& field)
{
    auto map = std::make_shared<BrennarMapData>();
    field.Read("MapId", map->MapId);
    field.Read("SceneRes", map->SceneRes);
    field.Read("SpawnerArea", map->SpawnerArea);
    field.Read("HeightMap", map->HeightMap);
    field.Read("MapSize", map->MapSize);
    // The four lighting assets are read as plain text, so a map does not itself keep them loaded.
    field.Read("DayLightDataAsset", map->DayLightDataAsset);
    field.Read("DayLightSupDataAsset", map->DayLightSupDataAsset);
    field.Read("NightLightDataAsset", map->NightLightDataAsset);
    field.Read("NightLightSupDataAsset", map->NightLightSupDataAsset);
    ReadPose(field, "MapRootTransform", map->MapRootTransform);
    ReadPose(field, "PrepareArea", map->PrepareArea);
    ReadPose(field, "ShopArea", map->ShopArea);
    ReadPose(field, "HeroArea", map->HeroArea);
    return map;
}

std::shared_ptr<HeightMapBaker::HeightMapAsset> HeightMapBaker::HeightMapAsset::Read(const Field& field)
{
    auto asset = std::make_shared<HeightMapAsset>();
    field.Read("MapHorizon", asset->MapHorizon);
    field.Read("MapVertical", asset->MapVertical);
    field.Read("MapHeight", asset->MapHeight);
    field.Read("Origin", asset->Origin);
    field.Read("HeightMapTexture", asset->HeightMapTexture);
    return asset;
}

void ZombieSpawnerZoom::Read(const Field& field)
{
    field.Read("ZoomID", ZoomID);
    field.Read("Range", Range);
    field.Read("Angle", Angle);
    field.Read("Position", Position);
    field.Read("SpawnFxName", SpawnFxName);
}

void ZombieSpawnConfigs::Read(const Field& field)
{
    // ZombieSpanwerConfigGroup also has a member called SpawnConfigs, so in a group's JSON this
    // list lies one level further down, at SpawnConfigs.SpawnConfigs.
    field.Read("SpawnConfigs", SpawnConfigs);
}

void ZombieSpawnerZoomConfig::Read(const Field& field)
{
    field.Read("zombieSpawnerZoom", zombieSpawnerZoom);
    field.Read("SpawnFx", SpawnFx);
}

void ZombieSpanwerConfigGroup::Read(const Field& field)
{
    // Read on its own, not derived from the length of the list that follows.
    field.Read("_spawnerZoomCount", _spawnerZoomCount);
    field.Read("_zombieSpawnerZoomConfigs", _zombieSpawnerZoomConfigs);
    field.Read("SpawnConfigs", SpawnConfigs);
}

} // namespace Brn::Sync
