#pragma once

#include "crowd/scenesync/Environment.h"
#include "sample/battle/Army.h"
#include "sample/battle/Terrain.h"

namespace Brn::Core::Battle
{
struct BATTLE_ENTITY_POSITION_SYNC;
struct BATTLE_ENTITY_STATE_CHANGED;
} // namespace Brn::Core::Battle

namespace Engine
{
class Camera;
}

namespace Sample
{

enum class Side
{
    Player,
    Enemy
};

/// The sample's battle, from Open until Close or the end of its scene. The enemy marches on the player's army, which
/// goes where it is sent. It drives the battle's clock, and has a camera and a sun of its own.
class Battlefield final : public Engine::Component
{
public:
    using Environment = Brn::Sync::EnvironmentDataLerpAsset;

    /// Closes the one there is, and ends when both armies stand on a new one.
    static Engine::Task<Engine::Handle<Battlefield>> Open();
    [[nodiscard]] static Engine::Handle<Battlefield> Current();
    void Close() { Owner().DestroyNow(); }

    /// Moves the view so that the ground follows a finger that has moved by so many pixels.
    void Pan(Engine::Vector2 screenDelta);

    /// Looks at a point of the ground from that far away.
    void LookAt(Engine::Vector3 focus, float distance);
    [[nodiscard]] Engine::Camera& View() const;

    /// Sends the player's army to the ground under a pixel.
    void OrderArmyTo(Engine::Vector2 screenPoint);

    /// Lights the field as it is `progress` of the way from one time of day to another. A snapshot's first light is
    /// the sun, or the moon.
    void BlendLighting(const Environment& from, const Environment& to, float progress);

    [[nodiscard]] Engine::Vector3 ArmyCenter(Side side) const { return ArmyOf(side).Center(); }
    [[nodiscard]] int Survivors(Side side) const { return ArmyOf(side).Survivors(); }

    /// Those who have reached their place since the side's last march order, as the battle core reports it.
    [[nodiscard]] int Arrivals(Side side) const { return ArmyOf(side).Arrivals(); }

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Task<> Begin();
    void OnLogicFrame();
    void OnPositions(Brn::Core::Battle::BATTLE_ENTITY_POSITION_SYNC* event);
    void OnStateChanged(Brn::Core::Battle::BATTLE_ENTITY_STATE_CHANGED* event);
    [[nodiscard]] const Army& ArmyOf(Side side) const { return side == Side::Player ? m_Player : m_Enemy; }

    std::optional<Terrain> m_Terrain;
    Army m_Player{1, "BlueSoldier"};
    Army m_Enemy{2, "RedSoldier"};
    bool m_HasBegun = false;

    Engine::Handle<Engine::Camera> m_Camera;
    Engine::Handle<Engine::Camera> m_ReplacedCamera;
    Engine::Vector3 m_Focus{};
    float m_Distance = 0;

    Engine::Handle<Engine::Light> m_Sun; ///< Made by the first blend.
    Brn::Sync::SceneRenderSettingData m_ReplacedLighting;
};

} // namespace Sample
