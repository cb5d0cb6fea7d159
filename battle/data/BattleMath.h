#pragma once

#include "engine/math/Math.h"

// The arithmetic that the battle's systems share. A yaw is in radians: 0 faces +z, and a positive one turns toward +x.
// A battle repeats on every processor only if each step rounds alike, and the maths library's sines and arc tangents
// differ between processors in their last bits. So the battle has its own: built from the four operations and the
// square root alone, which every processor rounds alike, and then rounded to float.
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

/// The sine of `radians`, within two units in the last place of a double for every finite argument, however large, and
/// so within -1 to 1; sin(-0) is -0, and an infinity or NaN gives NaN.
[[nodiscard]] double Sin(double radians);

/// The cosine, as Sin.
[[nodiscard]] double Cos(double radians);

struct SineAndCosine
{
    double Sine;
    double Cosine;
};

/// Both at once, for the price of one.
[[nodiscard]] SineAndCosine SinCos(double radians);

/// The angle from +x to (x, y), -pi to pi, with the standard's answers for zeros, infinities and NaN.
[[nodiscard]] double Atan2(double y, double x);

[[nodiscard]] inline Vector3 ForwardOf(Quaternion rotation)
{
    return rotation * Engine::k_Forward;
}

[[nodiscard]] inline float YawOf(Vector3 direction)
{
    return static_cast<float>(Atan2(direction.x, direction.z));
}

[[nodiscard]] inline Quaternion YawRotation(float yaw)
{
    const double half = yaw * 0.5;
    const auto [sine, cosine] = SinCos(half);
    return {static_cast<float>(cosine), 0, static_cast<float>(sine), 0};
}

/// Along the shortest arc; linear where the two are too close for an angle between them.
[[nodiscard]] Quaternion Slerp(Quaternion from, Quaternion to, float t);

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
