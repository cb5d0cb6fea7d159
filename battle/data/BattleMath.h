#pragma once

#include "engine/math/Math.h"

// The arithmetic that the battle's systems share. A yaw is in radians: 0 faces +z, and a positive one turns toward +x.
// Angles are worked out in double precision and then rounded, which hides the last-bit differences between libraries.
namespace Brn::Core::Battle
{

using Engine::Int2;
using Engine::Int3;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

inline constexpr float k_Epsilon = std::numeric_limits<float>::epsilon();
inline constexpr float k_SmallestNormal = std::numeric_limits<float>::min();

/// Clamps to 0..1. NaN gives 1, so that a ratio of zero to zero counts as done.
[[nodiscard]] constexpr float Saturate(float value)
{
    return value < 1 ? (value > 0 ? value : 0) : 1;
}

/// Zero for a vector too short to have a direction.
template <glm::length_t Size>
[[nodiscard]] glm::vec<Size, float> DirectionOf(glm::vec<Size, float> vector)
{
    const float squared = glm::dot(vector, vector);
    return squared > k_SmallestNormal ? vector / std::sqrt(squared) : glm::vec<Size, float>(0);
}

[[nodiscard]] inline Vector3 ForwardOf(Quaternion rotation)
{
    return rotation * Engine::k_Forward;
}

[[nodiscard]] inline float YawOf(Vector3 direction)
{
    return static_cast<float>(std::atan2(double{direction.x}, double{direction.z}));
}

[[nodiscard]] inline Quaternion YawRotation(float yaw)
{
    const double half = yaw * 0.5;
    return {static_cast<float>(std::cos(half)), 0, static_cast<float>(std::sin(half)), 0};
}

/// Along the shortest arc.
[[nodiscard]] inline Quaternion Slerp(Quaternion from, Quaternion to, float t)
{
    return from == to ? from : glm::slerp(from, to, t);
}

struct Turn
{
    Quaternion Rotation;
    bool Finished;
};

/// Turns by up to `degrees`. The angle left is not wrapped, so a turn across 180 degrees is short but slow.
[[nodiscard]] inline Turn TurnTowards(Quaternion rotation, Vector3 direction, float degrees)
{
    const bool isFinite = std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w);
    const float target = YawOf(direction);
    const float left = std::abs((isFinite ? YawOf(ForwardOf(rotation)) : 0) - target) * Engine::k_RadiansToDegrees;
    if (degrees > left)
        return {YawRotation(target), true};
    return {Slerp(rotation, YawRotation(target), Saturate(degrees / left)), false};
}

} // namespace Brn::Core::Battle
