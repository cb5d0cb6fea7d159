#pragma once

#include "battle/data/BattleMath.h"
#include "ecs/Components.h"

#include <bit>

// The components of pawns, squads and queries. Those that begin with L change only in a logic frame or by an order;
// those that begin with V belong to the view and may change in every render frame. Times are the battle's GameTime.
namespace Brn::Core::Battle
{

using Engine::ComponentKind;
using Engine::Entity;
using TqGame::TqEcs::UBounds;
using TqGame::TqEcs::UTransform;

enum class E_BattleEntityStateChange : std::int32_t
{
    None = 0,
    MainLogic = 2,
    HP = 4,
    MoveToTarget = 8,
    Attack = 16,
    Dead = 32,
    All = MainLogic | HP | MoveToTarget | Attack
};

[[nodiscard]] constexpr E_BattleEntityStateChange operator|(E_BattleEntityStateChange a, E_BattleEntityStateChange b)
{
    return E_BattleEntityStateChange{static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b)};
}

enum class LPawnMoveState : std::uint8_t
{
    None,
    Moving,
    WaitingPathFind,
    Arrived_Destination
};

/// Type 0 is a pawn whose spawn has not been played back yet. The systems leave it alone.
struct LPawnData_Setting
{
    static constexpr auto k_Kind = ComponentKind::Shared;

    std::int32_t TypeID = 0;
};

/// The poses at the previous and at the current logic frame, which the view moves between.
struct LPawnData_Position
{
    void SetCurPosition(Vector3 pos)
    {
        LastPosition = Position;
        Position = pos;
    }

    void SetCurRotation(Quaternion rot)
    {
        LastRotation = Rotation;
        Rotation = rot;
    }

    [[nodiscard]] bool PosChanged() const { return LastPosition != Position; }
    [[nodiscard]] bool RotChanged() const { return LastRotation != Rotation; }
    [[nodiscard]] bool Changed() const { return PosChanged() || RotChanged(); }

    Vector3 LastPosition{};
    Vector3 Position{};
    Quaternion LastRotation{};
    Quaternion Rotation{};
    float GroundY = 0;
};

struct LPawnData_AgentBody
{
    void Stop()
    {
        Velocity = {};
        IsStopped = true;
    }

    Vector3 Force{};    ///< Where it wants to go, as a unit vector.
    Vector3 Velocity{}; ///< Units a second.
    bool IsStopped = false;
    float RemainingDistance = 0; ///< To the destination, or to the next corner of its path.
};

struct LPawnData_Destination
{
    Vector3 Destination{};
    float StopDisance = 0;
};

struct LPawnData_NavmeshPath
{
    std::int32_t PointIndex = 0; ///< The corner being walked to.
};

struct LPawnData_NavmeshPathPoint
{
    static constexpr auto k_Kind = ComponentKind::Buffer;

    Vector3 position{};
};

/// Enabled until the pawn, once it stands, has turned to the point.
struct LPawnData_FaceTarget
{
    static constexpr auto k_Kind = ComponentKind::Enableable;

    Vector3 FaceTargetPosition{};
    Vector3 RootTransOffset{}; ///< From its position to the point that it turns about.
};

struct LPawnData_PathPioint
{
    Int2 WayPoint{};
    Int2 WayPoint_Backup{};
};

struct LPawnData_MoveState
{
    LPawnMoveState State = LPawnMoveState::None;
};

/// The flags of the latest logic frame.
struct LPawnData_StateChange
{
    void SetDirty(E_BattleEntityStateChange state) { State = State | state; }

    E_BattleEntityStateChange State = E_BattleEntityStateChange::None;
};

/// All zero until the scripts set it.
struct LPawnPropertyData
{
    float Speed = 0;
    float Acceleration = 0; ///< The share of the missing speed gained in a second.
    float AngularSpeed = 0; ///< Degrees a second.
    float Radius = 0;
    float Alpha = 0;
};

/// A knock-back: a slide along the ground, a hop, or both.
struct LPawnRepulseData
{
    [[nodiscard]] bool NeedUpdate() const { return RepulseDistance > 0 || RepulseVerticalForce > 0; }

    Vector2 RepulseDirection{};
    float RepulseDistance = 0;      ///< Still to slide.
    float RepulseForce = 0;         ///< Units a second.
    float RepulseVerticalForce = 0; ///< Positive while the hop lasts.
    float VerticalVelocity = 0;
    float RepulseVerticalHeight = 0;
};

/// While it is there and enabled, the pawn is pushed out of those that it overlaps.
struct LPawnCollisionIndex
{
    static constexpr auto k_Kind = ComponentKind::Enableable;

    std::int32_t Index = 0;
};

// Only the switched-off systems work with these two.
struct LSmoothPosition
{
    Vector3 SmoothSkinPos{};
    bool IsSmoothSkinPos = false;
    bool IsMoveFinish = false;
    float SmoothPosSpeed = 0;
};

struct LOffsetPos
{
    Vector3 offsetPos{};
};

/// The pawn has been removed, and waits to be destroyed.
struct PawnTag_Released
{
    std::int32_t ReleaseFrameID = 0;
};

struct VPawnData_Squad
{
    static constexpr auto k_Kind = ComponentKind::Shared;

    Entity SquadEntity;
    std::int32_t SquadTypeID = 0;
    std::int32_t Index = 0; ///< In its type's squad list.
};

struct VPawnData_InSquadIndex
{
    std::int32_t InSuqadIndex = 0;
};

struct VPawnData_Selected
{
    bool Selected = false;
};

/// The clip that the scripts ordered.
struct VPawnData_MotionState
{
    [[nodiscard]] bool IsOver(float GameTime) const
    {
        return StartTime + Duration / (AnimationSpeed > k_Epsilon ? AnimationSpeed : 1) < GameTime;
    }

    std::int32_t TargetMotion = 0;
    float StartTime = 0;
    float Duration = 0; ///< At speed 1.
    float AnimationSpeed = 0;
};

/// The clip shown now.
struct VPawnData_CurrentMotion
{
    static constexpr std::int32_t k_SelectedBit = 0x10000;
    static constexpr std::int32_t k_UnselectedMask = 0xFFFFF;

    [[nodiscard]] std::int32_t GetValueWithSelected(bool selected) const
    {
        return selected ? State | k_SelectedBit : State & k_UnselectedMask;
    }

    std::int32_t State = 0;
};

struct VPawnHitColor
{
    /// The tint's bytes as the float that carries them to the GPU. It is a bit pattern, not a number.
    [[nodiscard]] float HitColor() const
    {
        return std::bit_cast<float>(Engine::Color32(HitColor_B, HitColor_G, HitColor_R, HitColor_Unused));
    }

    void SetHitColor(Engine::Color color)
    {
        const auto toByte = [](float channel) {
            return static_cast<std::uint8_t>(Engine::TruncateToInt(channel * 255));
        };
        HitColor_R = toByte(color.r);
        HitColor_G = toByte(color.g);
        HitColor_B = toByte(color.b);
    }

    std::uint8_t HitColor_B = 0;
    std::uint8_t HitColor_G = 0;
    std::uint8_t HitColor_R = 0;
    std::uint8_t HitColor_Unused = 0;
    float HitStartTime = 0; ///< 0 until it is first hit.
    Vector3 HitDirection{};
    float HitOffset = 0;
    float HitScale = 0;
};
static_assert(sizeof(VPawnHitColor) == 28 && offsetof(VPawnHitColor, HitDirection) == 8);

struct VPawnBlobShadowTag
{
};

struct VSquadData_Setting
{
    std::int32_t TypeID = 0;
    std::int32_t Index = 0;
};

/// How many guids of a query entity's buffer are valid.
struct LQueryResut
{
    std::int32_t QueryCount = 0;
};

struct LQueryResultBuffer
{
    static constexpr auto k_Kind = ComponentKind::Buffer;

    std::int64_t EntityGuid = 0;
};

namespace BattleDotsUtils
{

template <typename T>
concept StateFlags = std::same_as<T, E_BattleEntityStateChange> || std::same_as<T, std::int32_t>;

/// Whether every bit of `t` is set.
template <StateFlags State, StateFlags Flags>
[[nodiscard]] constexpr bool HasFlagInDots(State state, Flags t)
{
    return (~static_cast<std::int32_t>(state) & static_cast<std::int32_t>(t)) == 0;
}

template <StateFlags State, StateFlags Flags>
[[nodiscard]] constexpr State RemoveFlag(State state, Flags t)
{
    return State{static_cast<std::int32_t>(state) & ~static_cast<std::int32_t>(t)};
}

} // namespace BattleDotsUtils
} // namespace Brn::Core::Battle
