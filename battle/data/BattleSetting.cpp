/*
 * Fills the battle's settings records and assets from JSON fields, and answers lookups by type or
 * state number. SettingAsset::Read makes an asset and calls the ReadFields of its concrete class,
 * which passes each member to the field under the member's own name. Renaming a key here therefore
 * means changing the data as well. The two lookups treat an absent key differently: a type yields
 * a record of zeros, a state yields null.
 */
#include "battle/data/BattleSetting.h"

#include "engine/assets/Field.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace Brn::Core::Battle
{

void CommonSettingData::Read(const Field& field)
{
    field.Read("TypeID", TypeID);
    field.Read("LMoveSpeed", LMoveSpeed);
    field.Read("LAccRatio", LAccRatio);
    field.Read("ColliderRadius", ColliderRadius);
    field.Read("Height", Height);
    field.Read("LayerMask", LayerMask);
    field.Read("VRotateSpeed", VRotateSpeed);
    field.Read("VSwitchToRunSpeed", VSwitchToRunSpeed);
    field.Read("ClipIndex_Idle", ClipIndex_Idle);
    field.Read("ClipIndex_Run", ClipIndex_Run);
}

// Looks up with find, since inserting a missing row would change the map while jobs may be reading
// it. An unknown type 7 gives a record whose TypeID is 0, not 7.
CommonSettingData CommonSettingMap::operator[](std::int32_t typeID) const
{
    const auto row = m_Rows.find(typeID);
    return row != m_Rows.end() ? row->second : CommonSettingData();
}

void BuildingSettingData::Read(const Field& field)
{
    field.Read("TypeID", TypeID);
    field.Read("MaxHP", MaxHP);
    field.Read("ColliderRadius", ColliderRadius);
    field.Read("LAlertDistance", LAlertDistance);
    field.Read("LAttackDistance", LAttackDistance);
}

void BattleBuildingSetting::Read(const Field& field)
{
    field.Read("NativeData", NativeData);
    field.Read("TemplateAsset", TemplateAsset);
}

void BattleAIStateSetting::Read(const Field& field)
{
    field.Read("UpdateFrameDuration", UpdateFrameDuration);
}

void BattleBuildingConfig::ReadFields(const Field& field)
{
    field.Read("Setting", Setting);
}

void BattleZombieConfig::ReadFields(const Field& field)
{
    field.Read("Setting", Setting);
}

} // namespace Brn::Core::Battle

namespace Brn::Code::Battle
{

void BattleAIStateConfig::ReadFields(const Field& field)
{
    const std::optional<Field> states = field.Find("DictAllAIState");
    // Without the dictionary the map stays as it was, so a new config has no states.
    if (!states)
        return;
    for (const auto& [key, state] : states->Members())
    {
        // JSON keys are text, so "3" becomes state 3. The dereference below relies on Fail not
        // returning.
        const std::optional<std::int32_t> id = ParseNumber<std::int32_t>(key);
        if (!id)
            state.Fail("a state's key is its number");
        ReadValue(state, DictAllAIState[*id]);
    }
}

// The pointer is into the map, so it lasts only as long as this config and that entry.
const Core::Battle::BattleAIStateSetting* BattleAIStateConfig::GetAIState(std::int32_t aiState) const
{
    const auto found = DictAllAIState.find(aiState);
    return found != DictAllAIState.end() ? &found->second : nullptr;
}

void BattleHitColorSetting::ReadFields(const Field& field)
{
    field.Read("GpuSkinHitColorGradient", GpuSkinHitColorGradient);
    field.Read("SceneObjectHitColorGradient", SceneObjectHitColorGradient);
    field.Read("BaseHitColorGradient", BaseHitColorGradient);
    field.Read("ChargeBuildingColor", ChargeBuildingColor);
    field.Read("FadeDuration", FadeDuration);
    field.Read("StayDuration", StayDuration);
    field.Read("HitScale", HitScale);
    field.Read("HitOffset", HitOffset);
    field.Read("HitKeyFrameA", HitKeyFrameA);
    field.Read("HitKeyFrameB", HitKeyFrameB);
    field.Read("BaseHitStayDuration", BaseHitStayDuration);
    field.Read("BaseHitFadeDuration", BaseHitFadeDuration);
    field.Read("Gravity", Gravity);
}

} // namespace Brn::Code::Battle
