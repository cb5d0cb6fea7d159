/*
 * Works out what a frame shows of each pawn: a blended pose, a clip, and a hit tint with its
 * squash and push. Each system reads the battle clock at most once per update and hands that value
 * to its per-pawn code, so the pawns of one frame are computed for the same moment. Only view data
 * is written; the logic poses, orders and move states are read and left alone.
 */
#include "battle/system/view/ViewSystems.h"

#include "battle/pawn/BattleRenderManager.h"
#include "battle/state/BattleState.h"

using namespace Engine;

namespace Brn::Core::Battle
{
namespace
{

// Keeps the fade from being a division by zero when a setting holds 0.
constexpr float k_LeastDuration = 0.01f;

class VHitColorUpdateJob
{
public:
    VHitColorUpdateJob(const Code::Battle::BattleHitColorSetting& setting, float gameTime)
        : m_Setting(setting),
          m_GameTime(gameTime),
          m_HitColor(setting.GpuSkinHitColorGradient.Evaluate(0)),
          m_NormalColor(setting.GpuSkinHitColorGradient.Evaluate(1)),
          m_StayDuration(std::max(k_LeastDuration, setting.StayDuration)),
          m_FadeDuration(std::max(k_LeastDuration, setting.FadeDuration))
    {
    }

    void operator()(VPawnHitColor& hit) const
    {
        if (hit.HitStartTime <= 0)
            return;
        const float age = m_GameTime - hit.HitStartTime;
        // With a stay of 0.1 and a fade of 0.2, age 0.05 clamps to 0 and keeps the full hit
        // colour, age 0.2 is halfway, and from 0.3 on the normal colour stays.
        hit.SetHitColor(Lerp(m_HitColor, m_NormalColor, Saturate((age - m_StayDuration) / m_FadeDuration)));

        const float strength = StrengthAt(age);
        hit.HitOffset = strength * m_Setting.HitOffset;
        hit.HitScale = 1 + strength * (m_Setting.HitScale - 1);
    }

private:
    /// Of the squash and the push: it rises to 1 at the first key frame, and is back at 0 by the second.
    [[nodiscard]] float StrengthAt(float age) const
    {
        const float peak = m_Setting.HitKeyFrameA;
        const float end = m_Setting.HitKeyFrameB;
        if (age < peak)
            return Saturate(age / peak);
        // Reached with a divisor above 0 only, since age is at least the peak and below the end.
        // With keys at 0.1 and 0.3, age 0.2 gives 0.5.
        return age < end ? 1 - Saturate((age - peak) / (end - peak)) : 0;
    }

    const Code::Battle::BattleHitColorSetting& m_Setting;
    float m_GameTime;
    Color m_HitColor;
    Color m_NormalColor;
    float m_StayDuration;
    float m_FadeDuration;
};

} // namespace

void VSmoothSyncLogicTransformSystem::OnUpdate()
{
    mEntityQuery.ForEach<UTransform, LPawnData_Position>(
        [progress = BattleDotsUtils::ViewProgress()](UTransform& transform, const LPawnData_Position& pose) {
            transform.Position = Lerp(pose.LastPosition, pose.Position, progress);
            transform.Rotation = Slerp(pose.LastRotation, pose.Rotation, progress);
        });
}

void VAnimationSystem::OnUpdate()
{
    const CommonSettingMap& settings = BattleRenderManager::CommonEntitySettingMap();
    const float gameTime = BattleDotsUtils::GameTime();
    mEntityQuery.ForEachChunk([&](const QueryChunk& chunk) {
        // The type is shared by the whole chunk, so one lookup serves all its pawns.
        const CommonSettingData setting = settings[chunk.Shared<LPawnData_Setting>().TypeID];
        chunk.ForEach<VPawnData_CurrentMotion, VPawnData_MotionState, LPawnData_MoveState>(
            [&](VPawnData_CurrentMotion& shown, const VPawnData_MotionState& ordered, LPawnData_MoveState move) {
                const bool runs = move.State == LPawnMoveState::Moving;
                const std::int32_t usual = runs ? setting.ClipIndex_Run : setting.ClipIndex_Idle;
                shown.State = ordered.IsOver(gameTime) ? usual : ordered.TargetMotion;
            });
    });
}

void VHitColorUpdateSystem::OnUpdate()
{
    // Comes first so that the setting is dereferenced only when some pawn needs it.
    if (m_EntityQuery.Count() == 0)
        return;
    m_EntityQuery.ForEach<VPawnHitColor>(
        VHitColorUpdateJob(Deref(BattleDotsUtils::HitColorSetting, "hit colour setting"), BattleDotsUtils::GameTime()));
}

} // namespace Brn::Core::Battle
