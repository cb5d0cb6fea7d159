/*
 * Holds the static data of a battle map: where its areas lie, which resources it names, its baked
 * heights and its zombie spawners. The assets are built whole by their static Read, whereas the
 * spawner components are filled in place. Spawner zooms occur in two forms, as a component in the
 * scene and as plain values in a list, and a group can carry both.
 */
#pragma once

#include "engine/graphics/Texture.h"
#include "engine/scene/Template.h"
#include "foundation/utils/TransformData.h"

// What a battle map carries for the game's scripts. It is data only, with JSON fields named like the members.
namespace Brn::Sync
{

/// Describes one map. Its poses have "Position", "Rotation" and "Scale".
class BrennarMapData final : public Engine::Asset
{
public:
    BrennarMapData() : Asset(Engine::TypeOf<BrennarMapData>()) {}
    [[nodiscard]] static std::shared_ptr<BrennarMapData> Read(const Engine::Field& field);
    // Counts the object itself, without any text that its strings keep on the heap.
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    std::int32_t MapId = 0;
    std::string SceneRes;
    std::string SpawnerArea;
    std::string HeightMap;
    Engine::Int3 MapSize{0};
    TqGame::TransformData MapRootTransform;
    std::string DayLightDataAsset; ///< This and the next three name EnvironmentDataLerpAssets.
    std::string DayLightSupDataAsset;
    std::string NightLightDataAsset;
    std::string NightLightSupDataAsset;
    TqGame::TransformData PrepareArea;
    TqGame::TransformData ShopArea;
    TqGame::TransformData HeroArea;
};

namespace HeightMapBaker
{

class HeightMapAsset final : public Engine::Asset
{
public:
    HeightMapAsset() : Asset(Engine::TypeOf<HeightMapAsset>()) {}
    [[nodiscard]] static std::shared_ptr<HeightMapAsset> Read(const Engine::Field& field);
    // The texture adds only the size of its pointer here.
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    float MapHorizon = 0;
    float MapVertical = 0;
    float MapHeight = 0;
    Engine::Vector3 Origin{0};
    // Shared ownership, so the texture lives at least as long as this asset, unlike
    // BrennarMapData::HeightMap, which is only text.
    std::shared_ptr<Engine::Texture> HeightMapTexture;
};

} // namespace HeightMapBaker

struct ZombieSpawnerZoom
{
    std::int32_t ZoomID = 0;
    Engine::Vector2 Range{0};
    float Angle = 0;
    Engine::Vector3 Position{0};
    std::string SpawnFxName;

    void Read(const Engine::Field& field);
};

struct ZombieSpawnConfigs
{
    std::vector<ZombieSpawnerZoom> SpawnConfigs;

    void Read(const Engine::Field& field);
};

class ZombieSpawnerZoomConfig final : public Engine::Component
{
public:
    void Read(const Engine::Field& field) override;

    ZombieSpawnerZoom zombieSpawnerZoom;
    // Keeps the effect's template loaded, whereas SpawnFxName in the zoom is only text.
    std::shared_ptr<Engine::Template> SpawnFx;
};

class ZombieSpanwerConfigGroup final : public Engine::Component
{
public:
    void Read(const Engine::Field& field) override;

    std::int32_t _spawnerZoomCount = 0;
    // Refers to components, so a change to one of their zooms is seen through the group as well.
    std::vector<Engine::Handle<ZombieSpawnerZoomConfig>> _zombieSpawnerZoomConfigs;
    // Zooms stored by value in the group, independent of the components above.
    ZombieSpawnConfigs SpawnConfigs;
};

} // namespace Brn::Sync
