#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneObject.h"

namespace Sample
{

/// Rolling hills with a wall across their middle: what is drawn, the heights that pawns stand on, and the mesh that
/// they find their way by. It is the battle's ground for as long as it lives.
class Terrain
{
public:
    static constexpr Engine::Int2 k_Size{270, 240};
    static constexpr Engine::Vector3 k_Center{k_Size.x / 2, 0, k_Size.y / 2};

    /// Its scenery is made under `parent`.
    explicit Terrain(Engine::Transform& parent);
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;
    ~Terrain();

    /// The point of the ground above or below `point`, or the nearest one well inside the map.
    [[nodiscard]] static Engine::Vector3 OnGround(Engine::Vector3 point);

    /// The nearest point clear of the wall, for one that is not.
    [[nodiscard]] static std::optional<Engine::Vector3> OutOfWall(Engine::Vector3 point);

    /// Where a ray that points downward meets the ground.
    [[nodiscard]] static Engine::Vector3 Hit(const Engine::Ray& ray);

private:
    std::shared_ptr<Engine::NavMesh> m_NavMesh;
};

} // namespace Sample
