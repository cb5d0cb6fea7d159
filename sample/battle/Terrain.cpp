/*
 * Builds the battle's ground from one height function, HeightAt, which the drawn mesh, the
 * navigation mesh and the pawns' height map share. The constructor adds the scenery and hands over
 * the navigation mesh and the height map; the destructor releases the latter. OnGround and Hit
 * read that map and so need a living Terrain, whereas OutOfWall works from the wall's box alone.
 */
#include "sample/battle/Terrain.h"

#include "battle/state/HeightMap.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/MeshRenderer.h"
#include "foundation/utils/MathUtils.h"

using namespace Engine;
using namespace Brn::Core::Battle;

namespace Sample
{
namespace
{

// Divides 270 and 240 without a remainder, so the mesh ends exactly at the map's edge.
constexpr int k_GridStep = 3;
constexpr float k_MeanHeight = 4;
constexpr float k_Margin = 8;

constexpr Bounds k_Wall{Terrain::k_Center + Vector3(0, 4, 0), {2.5f, 8, 16}};

/// Pawns cut a path's corners by up to 2, and are pushed about, so paths keep this far from the wall.
constexpr float k_WallClearance = 4;

float HeightAt(Vector2 point)
{
    const Vector2 at = point - Vector2(Terrain::k_Size) / 2.0f;
    return k_MeanHeight + 2.2f * std::sin(at.x * 0.11f) * std::cos(at.y * 0.09f) +
           1.2f * std::sin(at.y * 0.13f + at.x * 0.03f);
}

Bitmap HeightTexels()
{
    Bitmap texels{Terrain::k_Size};
    for (int z = 0; z < texels.Size.y; ++z)
    {
        for (int x = 0; x < texels.Size.x; ++x)
        {
            // Red takes the whole units and green the hundredths: 4.25 becomes 425, then 4 and 25.
            // This needs heights that are not negative. Adding a half samples each texel at its
            // middle.
            const int hundredths = TruncateToInt(HeightAt(Vector2(x, z) + 0.5f) * 100);
            texels.Pixels.emplace_back(hundredths / 100, hundredths % 100, 0, 255);
        }
    }
    return texels;
}

MeshData GroundMesh()
{
    constexpr Color k_Valley{0.20f, 0.40f, 0.17f, 1};
    constexpr Color k_Hilltop{0.66f, 0.70f, 0.38f, 1};
    const Int2 corners = Terrain::k_Size / k_GridStep + 1;
    const auto row = static_cast<std::uint32_t>(corners.x);

    MeshData ground;
    for (int z = 0; z < corners.y; ++z)
    {
        for (int x = 0; x < corners.x; ++x)
        {
            const Vector2 at(x * k_GridStep, z * k_GridStep);
            const float height = HeightAt(at);
            // i is the corner about to be added, so this must come before Positions grows. With
            // rows of 91 the first cell has i = 92 and gives (0, 91, 92) and (0, 92, 1); the first
            // row and column have no cell behind them.
            if (const auto i = static_cast<std::uint32_t>(ground.Positions.size()); x > 0 && z > 0)
                ground.Indices.insert(ground.Indices.end(), {i - row - 1, i - 1, i, i - row - 1, i, i - row});
            ground.Positions.emplace_back(at.x, height, at.y);
            // The slope along x and z, negated: ground that rises by 0.2 over a unit of x tilts
            // the normal by -0.2.
            ground.Normals.emplace_back(height - HeightAt(at + Vector2(1, 0)), 1,
                                        height - HeightAt(at + Vector2(0, 1)));
            ground.Colors.push_back(ToColor32(Lerp(k_Valley, k_Hilltop, height / (2 * k_MeanHeight))));
        }
    }
    return ground;
}

MeshData WallMesh()
{
    constexpr Vector3 k_Merlon{0.7f, 0.9f, 1};
    constexpr Vector3 k_Tower{3.5f, 10, 3.5f};

    MeshData wall;
    wall.AddBox(k_Wall.Center, k_Wall.Size);
    for (const float side : {-1.0f, 1.0f})
    {
        // Makes five merlons a side, at z 116 to 124. The outer two just touch the towers, which
        // end at 115.5 and begin again at 124.5.
        for (float z = k_Wall.Min().z + 4; z < k_Wall.Max().z - 3; z += 2 * k_Merlon.z)
            wall.AddBox({k_Wall.Center.x + side * (k_Wall.Size.x - k_Merlon.x) / 2, k_Wall.Max().y + k_Merlon.y / 2, z},
                        k_Merlon);

        const Vector3 tower(k_Wall.Center.x, k_Tower.y / 2, k_Wall.Center.z + side * (k_Wall.Size.z - k_Tower.z) / 2);
        wall.AddBox(tower, k_Tower);
        for (const Vector3 corner : {Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, -1), Vector3(1, 0, 1)})
            wall.AddBox(tower + corner * (k_Tower - 1.0f) / 2.0f + k_Up * (k_Tower.y + 1) / 2.0f, Vector3(1));
    }
    return wall;
}

void AddScenery(Transform& parent, std::string name, const MeshData& mesh, Color color)
{
    const auto material = std::make_shared<Material>(Resources::Load<Shader>("engine/shaders/Surface.glsl"));
    material->Values().Set("_Color", color);
    const auto object = SceneObject::Create(std::move(name), parent);
    object->AddComponent<MeshFilter>()->SharedMesh = std::make_shared<Mesh>(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

} // namespace

Terrain::Terrain(Transform& parent)
{
    const MeshData ground = GroundMesh();
    AddScenery(parent, "Ground", ground, k_White);
    AddScenery(parent, "Wall", WallMesh(), {0.72f, 0.69f, 0.64f, 1});

    m_NavMesh = std::make_shared<NavMesh>(NavMeshSource{.Positions = ground.Positions,
                                                        .Indices = ground.Indices,
                                                        .Obstacles = {k_Wall},
                                                        .CellSize = 1,
                                                        .AgentRadius = k_WallClearance});
    NavMesh::SetActive(m_NavMesh);
    BattleDotsUtils::SetHeightMap(Texture(HeightTexels()));
}

Terrain::~Terrain()
{
    BattleDotsUtils::ReleaseHeightMap();
}

Vector3 Terrain::OnGround(Vector3 point)
{
    const Vector2 inside = glm::clamp(Vector2(point.x, point.z), Vector2(k_Margin), Vector2(k_Size) - k_Margin);
    return {inside.x, BattleDotsUtils::GetMapHeight(inside), inside.y};
}

std::optional<Vector3> Terrain::OutOfWall(Vector3 point)
{
    constexpr Vector3 k_Room{1, 0, 1};
    const Vector3 offset = point - k_Wall.Center;
    // How deep the point lies inside the wall widened by 1 on each side; height plays no part. At
    // an offset of 1 in x and 3 in z that is 1.25 and 6, so the point moves 1.25 along x, the
    // shorter way out.
    const Vector3 depth = k_Wall.Size / 2.0f + k_Room - glm::abs(offset);
    if (depth.x <= 0 || depth.z <= 0)
        return std::nullopt;
    const int axis = depth.x < depth.z ? 0 : 2;
    point[axis] += std::copysign(depth[axis], offset[axis]);
    return point;
}

Vector3 Terrain::Hit(const Ray& ray)
{
    // The hills are gentle, so meeting the level of the last guess a few times is enough.
    Vector3 hit(0, k_MeanHeight, 0);
    // For a ray that falls at 42 degrees, a level 1 unit too high puts the point about 1.1 units
    // short; the next pass starts from the height found there.
    for (int guess = 0; guess < 4; ++guess)
        hit = OnGround(TqGame::Utils::GetIntersectWithLineAndPlane(ray, hit.y));
    return hit;
}

} // namespace Sample
