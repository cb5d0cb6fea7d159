#pragma once

#include "engine/animation/Curves.h"
#include "engine/assets/Asset.h"

#include <map>

// Settings records and assets. In JSON, a field has the name of its member.
namespace Brn::Core::Battle
{

/// What the pawns of one type have in common.
struct CommonSettingData
{
    static constexpr std::string_view GROUP_LOGIC = "逻辑层数据";
    static constexpr std::string_view GROUP_VIEW = "表现层数据";

    void Read(const Engine::Field& field);

    /// In double precision, so a height of 0.1f flies.
    [[nodiscard]] bool Flies() const { return Height > 0.1; }

    std::int32_t TypeID = 0;
    float LMoveSpeed = 0;
    float LAccRatio = 0;
    float ColliderRadius = 0;
    float Height = 0;           ///< Above the ground.
    std::int32_t LayerMask = 0; ///< A query finds it when it asks for all of these bits.

    float VRotateSpeed = 0;
    float VSwitchToRunSpeed = 0;
    std::int32_t ClipIndex_Idle = 0;
    std::int32_t ClipIndex_Run = 0;
};

/// The settings of every type. Jobs may read it.
class CommonSettingMap
{
public:
    void Set(const CommonSettingData& row) { m_Rows[row.TypeID] = row; }

    /// A type without a row has one of zeros.
    [[nodiscard]] CommonSettingData operator[](std::int32_t typeID) const;

private:
    std::map<std::int32_t, CommonSettingData> m_Rows;
};

/// For the scripts, like the assets below it.
struct BuildingSettingData
{
    static constexpr std::string_view GROUP_LOGIC = CommonSettingData::GROUP_LOGIC;

    void Read(const Engine::Field& field);

    std::int32_t TypeID = 0;
    std::int32_t MaxHP = 0;
    float ColliderRadius = 0;
    float LAlertDistance = 0;
    float LAttackDistance = 0;
};

struct SoliderSettingData : BuildingSettingData
{
};

struct BattleBuildingSetting
{
    void Read(const Engine::Field& field);

    [[nodiscard]] std::int32_t TypeID() const { return NativeData.TypeID; }

    BuildingSettingData NativeData;
    std::string TemplateAsset;
};

struct BattleAIStateSetting
{
    void Read(const Engine::Field& field);

    std::int32_t UpdateFrameDuration = 5;
};

/// Base of the asset class `T`, which is nothing but its fields.
template <typename T>
class SettingAsset : public Engine::Asset
{
public:
    SettingAsset() : Asset(Engine::TypeOf<T>()) {}

    [[nodiscard]] static std::shared_ptr<T> Read(const Engine::Field& field)
    {
        auto asset = std::make_shared<T>();
        asset->ReadFields(field);
        return asset;
    }

    void ReadFields(const Engine::Field&) {}
    [[nodiscard]] std::size_t ByteSize() const final { return sizeof(T); }
};

struct BattleBuildingConfig final : SettingAsset<BattleBuildingConfig>
{
    void ReadFields(const Engine::Field& field);

    BattleBuildingSetting Setting;
};

struct BattleZombieConfig final : SettingAsset<BattleZombieConfig>
{
    void ReadFields(const Engine::Field& field);

    CommonSettingData Setting;
};

struct BattleHeroConfig final : SettingAsset<BattleHeroConfig>
{
};

struct BattleSoliderConfig final : SettingAsset<BattleSoliderConfig>
{
};

} // namespace Brn::Core::Battle

namespace Brn::Code::Battle
{

struct BattleAIStateConfig final : Core::Battle::SettingAsset<BattleAIStateConfig>
{
    void ReadFields(const Engine::Field& field);

    /// Null for a state that it does not have.
    [[nodiscard]] const Core::Battle::BattleAIStateSetting* GetAIState(std::int32_t aiState) const;

    std::map<std::int32_t, Core::Battle::BattleAIStateSetting> DictAllAIState;
};

/// How a hit looks. A gradient runs from the flash, at 0, to the normal tint, at 1; tints are added to a pawn's own
/// colour. Durations and key frames are seconds.
struct BattleHitColorSetting final : Core::Battle::SettingAsset<BattleHitColorSetting>
{
    void ReadFields(const Engine::Field& field);

    [[nodiscard]] float TotalDuration() const { return FadeDuration + StayDuration; }

    Engine::Gradient GpuSkinHitColorGradient{{0, Engine::k_White}, {1, Engine::k_Black}};
    Engine::Gradient SceneObjectHitColorGradient = GpuSkinHitColorGradient;
    Engine::Gradient BaseHitColorGradient = GpuSkinHitColorGradient;
    Engine::Color ChargeBuildingColor{};
    float FadeDuration = 0.2f;
    float StayDuration = 0;
    float HitScale = 0.85f;
    float HitOffset = 0.4f;
    float HitKeyFrameA = 0.05f; ///< When the squash and the push are greatest.
    float HitKeyFrameB = 0.1f;  ///< When they are over.
    float BaseHitStayDuration = 0;
    float BaseHitFadeDuration = 0.2f;
    float Gravity = -30; ///< Of a knock-back's hop.
};

} // namespace Brn::Code::Battle
