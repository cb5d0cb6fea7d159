#pragma once

#include "engine/math/Math.h"

// The records that the CPU shares byte for byte with the crowd shaders (Records.glsl).
namespace Stanlo::Crowd::Rendering
{

enum class ERenderMode : std::int32_t
{
    E_GPULinear,
    E_ECS,
    E_GPUBVH
};

/// One unit's animation state. The CPU writes it once, at spawn; from then on it belongs to the culling kernel.
struct Actor
{
    static constexpr std::uint32_t k_NoMotion = 0x000FFFFF;

    static inline std::uint32_t _ID_ = 0;
    static std::uint32_t _GET_ID() { return _ID_++; }

    std::uint32_t teamid = 0;
    std::uint32_t uid = 0; ///< Its slot.
    std::uint32_t clip = 0;
    std::uint32_t nxtclip = 0;
    float clip_time = 0;
    float nextclip_time = 0;
    std::uint32_t motion = 0;
    std::uint32_t nextmotion = 0;
    float time_changeclip = 0;
    std::uint32_t hp_lod_c = 0;
    float lod_time = 0;
    std::int32_t padding = 0;
    Engine::Vector3 position_pred{0};
    float mass_inv = 0;
    Engine::Vector3 velocity{0};
    float sel_width = 0;
};
static_assert(sizeof(Actor) == 80);

/// One unit's pose for one frame.
struct TransformData
{
    static constexpr std::int32_t k_Selected = 0x10000;
    static constexpr std::int32_t k_MotionMask = 0xFFFF;

    Engine::Vector3 position{0};
    std::int32_t sel_motion_t = 0;
    Engine::Vector3 forward{0};
    float scale = 0; ///< 0 hides the unit.

    /// x: the bits 0x00RRGGBB of a tint that is added. y: alpha, with 0 for opaque. w: animation speed, with 0 for 1.
    Engine::Vector4 customData0{0};
};
static_assert(sizeof(TransformData) == 48);

/// Where a unit starts.
struct Location
{
    Engine::Vector3 position{0};
    std::uint32_t teamid_uid = 0; ///< The team in the top 4 bits.
    Engine::Quaternion rotation = Engine::k_IdentityRotation;
};
static_assert(sizeof(Location) == 32);

struct AnimDesc
{
    std::int32_t Count = 0;
    std::int32_t fistClipIndex = 0;
};

} // namespace Stanlo::Crowd::Rendering
