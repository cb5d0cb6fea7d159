/*
 * Runs one battle as a scene component. Open closes any earlier field, then Begin starts the
 * battle core and musters both armies; only then does Update move the core's clock. The core calls
 * back into OnLogicFrame, where the armies decide, while the position and state events keep the
 * armies' own records up to date. OnDestroy takes down what Awake and Begin set up and restores
 * the former lighting and camera.
 */
#include "sample/battle/Battlefield.h"

#include "battle/BattleDotsUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "sample/soldier/Soldier.h"

using namespace Engine;
using namespace Brn::Core::Battle;
using Brn::Code::Battle::BattleHitColorSetting;

namespace Sample
{
namespace
{

// The camps lie this far to either side of the middle at x = 135, so at 106 and 164.
constexpr Vector3 k_ToCamp{29, 0, 0};
constexpr float k_OverviewDistance = 68;
constexpr float k_Pitch = 42;
constexpr float k_Yaw = -22;

constexpr Color k_Blue{0.15f, 0.35f, 1, 1};
constexpr Color k_Red{0.95f, 0.12f, 0.1f, 1};
constexpr Color k_Flash{1, 0.9f, 0.45f, 1};
constexpr Color k_Sky{0.66f, 0.78f, 0.91f, 1};

/// How far the view may stray from the middle before the edge of the map shows.
constexpr Vector3 k_PanRange{30, 8, 20};

/// The enemy takes a new bearing on the player's army after so many logic frames.
constexpr std::int32_t k_PursuitInterval = 120;

/// Everything that the sample's battle needs is built in, or made on the spot.
class Loader final : public IBattleRenderResLoader
{
    void Dispose() override {}

    Task<std::shared_ptr<Asset>> Load(Type type, std::string name) override
    {
        if (type == TypeOf<Material>())
            co_return Resources::Load<Material>("battle/materials/" + name + ".material.json");
        if (type == TypeOf<CrowdUnitAsset>())
            co_return MakeSoldier(name == "BlueSoldier" ? k_Blue : k_Red, name);
        co_return MakeHitSetting();
    }

    static std::shared_ptr<Asset> MakeHitSetting()
    {
        auto setting = std::make_shared<BattleHitColorSetting>();
        setting->GpuSkinHitColorGradient = {{0, k_Flash}, {1, k_Black}};
        setting->Gravity = -40;
        return setting;
    }
};

} // namespace

Task<Handle<Battlefield>> Battlefield::Open()
{
    // The old field must go first: its OnDestroy disposes of the battle core and puts back the
    // lighting, which would otherwise undo the new field's setup.
    if (const Handle<Battlefield> old = Current())
        old->Close();
    const Handle<Battlefield> field = SceneObject::Create("Battlefield")->AddComponent<Battlefield>();
    co_await field->Begin();
    co_return field;
}

Handle<Battlefield> Battlefield::Current()
{
    const Handle<SceneObject> object = SceneObject::Find("/Battlefield");
    return object ? object->GetComponent<Battlefield>() : nullptr;
}

void Battlefield::Awake()
{
    m_Terrain.emplace(GetTransform());
    m_ReplacedLighting.Record();

    // The crowd is culled for the main camera, so this one takes that place.
    if ((m_ReplacedCamera = Camera::Main()))
        m_ReplacedCamera->SetEnabled(false);
    m_Camera = SceneObject::Create("BattleCamera", GetTransform())->AddComponent<Camera>();
    m_Camera->Owner().SetTag(std::string(Camera::k_MainTag));
    m_Camera->Depth = m_ReplacedCamera ? m_ReplacedCamera->Depth : 0;
    m_Camera->FieldOfView = 45;
    m_Camera->Background = k_Sky;
    LookAt(Terrain::k_Center, k_OverviewDistance);

    BATTLE_ENTITY_POSITION_SYNC::AddListener({this, &Battlefield::OnPositions});
    BATTLE_ENTITY_STATE_CHANGED::AddListener({this, &Battlefield::OnStateChanged});
}

Task<> Battlefield::Begin()
{
    BattleInitData data;
    // The ground's size has two dimensions, so its y is the map's z: 270 by 240, and 256 upward.
    data.MapSize = {Terrain::k_Size.x, 256, Terrain::k_Size.y};
    data.ResLoader = std::make_shared<Loader>();
    data.ArrCommonEntitySetting = {m_Player.Setting(), m_Enemy.Setting()};
    data.OnLogicFrameUpdate = {this, &Battlefield::OnLogicFrame};
    const Task<> starting = BattleDotsUtils::Init(std::move(data));
    co_await starting;

    co_await m_Player.Muster(Terrain::k_Center - k_ToCamp);
    co_await m_Enemy.Muster(Terrain::k_Center + k_ToCamp);
    m_HasBegun = true;
}

void Battlefield::Update()
{
    if (!m_HasBegun)
        return;
    BattleDotsUtils::Update(Time::Delta());
    TqGame::TqEcs::EcsUtils::Update();
}

void Battlefield::OnDestroy()
{
    // The listeners go first, so that no event reaches the armies during the teardown, and the
    // terrain goes after the core that uses its height map.
    BATTLE_ENTITY_POSITION_SYNC::RemoveListener({this, &Battlefield::OnPositions});
    BATTLE_ENTITY_STATE_CHANGED::RemoveListener({this, &Battlefield::OnStateChanged});
    BattleDotsUtils::Dispose();
    m_Terrain.reset();
    m_ReplacedLighting.Apply();
    if (m_ReplacedCamera)
        m_ReplacedCamera->SetEnabled(true);
}

void Battlefield::OnLogicFrame()
{
    // True on frames 1, 121, 241 and so on.
    if (BattleDotsUtils::Frame() % k_PursuitInterval == 1)
        m_Enemy.MarchTo(m_Player.Center());
    // The player's side goes first, so the enemy decides on what that turn has left.
    m_Player.Fight(m_Enemy);
    m_Enemy.Fight(m_Player);
}

void Battlefield::OnPositions(BATTLE_ENTITY_POSITION_SYNC* event)
{
    for (const BattleEntityPositionInfo& row : event->Rows())
    {
        for (Army* army : {&m_Player, &m_Enemy})
            army->Track(row.Guid, row.Position, ForwardOf(row.Transfrom.Rotation));
    }
}

void Battlefield::OnStateChanged(BATTLE_ENTITY_STATE_CHANGED* event)
{
    constexpr auto k_Arrived = static_cast<std::int32_t>(E_BattleEntityStateChange::MoveToTarget);
    for (const BattleEnityStateChangeInfo& row : event->Rows())
    {
        // State is tested as a set of flags, so an arrival counts even when the row reports other
        // changes with it.
        if ((static_cast<std::int32_t>(row.State) & k_Arrived) == 0)
            continue;
        for (Army* army : {&m_Player, &m_Enemy})
            army->Arrive(row.Guid);
    }
}

Camera& Battlefield::View() const
{
    return *m_Camera;
}

void Battlefield::LookAt(Vector3 focus, float distance)
{
    m_Focus = glm::clamp(focus, Terrain::k_Center - k_PanRange, Terrain::k_Center + k_PanRange);
    m_Distance = distance;
    Transform& view = m_Camera->GetTransform();
    view.SetRotation(FromEuler({k_Pitch, k_Yaw, 0}));
    // Backing off along the view direction keeps the focus in the middle of the screen; the
    // rotation has to be set before Forward is read.
    view.SetPosition(m_Focus - view.Forward() * distance);
}

void Battlefield::Pan(Vector2 screenDelta)
{
    // The height of the view at the focus: 2 * 68 * tan(22.5 degrees) is about 56.3 units, so on a
    // screen 720 pixels high a pixel is about 0.078 units.
    const float viewHeight = 2 * m_Distance * std::tan(m_Camera->FieldOfView / 2 * k_DegreesToRadians);
    const Vector2 moved = screenDelta * viewHeight / static_cast<float>(m_Camera->PixelSize().y);
    // The ground is seen at a slant of 42 degrees, so a vertical move covers 1 / sin(42 degrees),
    // about 1.5 times, as much of it.
    const Vector3 onGround(moved.x, 0, moved.y / std::sin(k_Pitch * k_DegreesToRadians));
    // Subtracted, since the view has to move against the finger. LookAt clamps the focus, so the
    // ground stops following at the end of the range.
    LookAt(m_Focus - FromEuler({0, k_Yaw, 0}) * onGround, m_Distance);
}

void Battlefield::OrderArmyTo(Vector2 screenPoint)
{
    m_Player.MarchTo(Terrain::Hit(m_Camera->ScreenPointToRay(screenPoint)));
}

void Battlefield::BlendLighting(const Environment& from, const Environment& to, float progress)
{
    // One sun is kept and changed again by later calls. Both snapshots need at least one light to
    // blend.
    if (!m_Sun)
        m_Sun = SceneObject::Create("Sun", GetTransform())->AddComponent<Light>();
    from.LightRecordDataArray.at(0).Lerp(to.LightRecordDataArray.at(0), progress).Apply(m_Sun);

    Brn::Sync::SceneRenderSettingData settings = from.RenderSettingData.Lerp(to.RenderSettingData, progress);
    settings.sun = m_Sun;
    settings.Apply();
    m_Camera->Background = settings.fogColor;
}

} // namespace Sample
