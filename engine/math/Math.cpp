/*
 * Converts between rotations, Euler angles, matrices and colours. Euler angles are in degrees, and
 * ToEuler gives them from 0 to 360. The rotation builders handle parallel and opposite directions
 * apart, where the usual formulas have no axis to turn around.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

constexpr float k_ParallelTolerance = 1e-6f;

float WrapDegrees(float radians)
{
    constexpr float k_RoundingNoise = 1e-4f; // keeps -0.00001 from reading as 360
    const float degrees = radians * k_RadiansToDegrees;
    // Maps the -180 to 180 of atan2 to positive angles: -90 becomes 270, while -0.00001 becomes 0.
    return degrees < -k_RoundingNoise ? degrees + 360 : std::max(degrees, 0.0f);
}

} // namespace

float Angle(Vector3 from, Vector3 to)
{
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f)
        return 0;
    const float cosine = glm::dot(from, to) / lengths;
    // Rounding can push the cosine just past 1, where acos gives NaN. Huge vectors can make it
    // infinity over infinity, which counts as no angle.
    return std::acos(std::isnan(cosine) ? 1.0f : std::clamp(cosine, -1.0f, 1.0f)) * k_RadiansToDegrees;
}

Quaternion FromEuler(Vector3 degrees)
{
    const Vector3 radians = degrees * k_DegreesToRadians;
    // The rightmost turn applies first: roll around z, then pitch around x, then yaw around y.
    // ToEuler relies on this order.
    return glm::angleAxis(radians.y, k_Up) * glm::angleAxis(radians.x, k_Right) * glm::angleAxis(radians.z, k_Forward);
}

Vector3 ToEuler(Quaternion rotation)
{
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vector3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);

    // Looking straight up or down, yaw and roll turn around the same axis: all of it counts as yaw.
    constexpr float k_Vertical = 1e-4f;
    if (level < k_Vertical)
        return {WrapDegrees(pitch), WrapDegrees(std::atan2(-axes[0].z, axes[0].x)), 0};
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(forward.x, forward.z)),
            WrapDegrees(std::atan2(axes[0].y, axes[1].y))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 z = Normalized(forward);
    const Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3(0))
        return FromToRotation(k_Forward, z);
    // The second axis is rebuilt from the other two, so `up` need not be perpendicular to
    // `forward`.
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion FromToRotation(Vector3 from, Vector3 to)
{
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = glm::dot(from, to);
    // Adding 1 to the cosine halves the angle: for 90 degrees, (1, axis) normalized has w = 0.707,
    // the cosine of 45. Near opposite directions both parts vanish, hence the test.
    if (cosine > k_ParallelTolerance - 1)
        return glm::normalize(Quaternion(1 + cosine, glm::cross(from, to)));

    // Opposite directions: half a turn around any perpendicular will do, so prefer the one that keeps things upright.
    const Vector3 upright = Normalized(k_Up - from * from.y);
    // A w of 0 is half a turn. If `from` is vertical, no upright axis is left and k_Right serves.
    return Quaternion(0, upright == Vector3(0) ? k_Right : upright);
}

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Scaling the columns applies the scale first, along the object's own axes, then the rotation
    // and the position.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Color32 ToColor32(Color color)
{
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Channels outside 0 to 1 are clamped
    // first, so they cannot wrap around.
    const auto toByte = [](float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

} // namespace Engine
