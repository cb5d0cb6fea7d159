#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

// Space is left-handed: x right, y up, z forward. Euler angles are degrees, applied around z, then x, then y.
namespace Engine
{

// These have no default value: write `Vector3 v{}` for zero and k_IdentityRotation for no rotation.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Int2 = glm::ivec2;
using Int3 = glm::ivec3;
using Quaternion = glm::quat; ///< Stored x, y, z, w, but constructed (w, x, y, z).
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;     ///< Red, green, blue, alpha, from 0 to 1.
using Color32 = glm::u8vec4; ///< The same, from 0 to 255.

inline constexpr float k_Pi = std::numbers::pi_v<float>;
inline constexpr float k_DegreesToRadians = k_Pi / 180;
inline constexpr float k_RadiansToDegrees = 57.29578f;

inline constexpr Vector3 k_Right{1, 0, 0};
inline constexpr Vector3 k_Up{0, 1, 0};
inline constexpr Vector3 k_Forward{0, 0, 1};
inline constexpr Quaternion k_IdentityRotation{1, 0, 0, 0};
inline constexpr Color k_White{1, 1, 1, 1};
inline constexpr Color k_Black{0, 0, 0, 1};

struct Ray
{
    Vector3 Origin{};
    Vector3 Direction = k_Forward;
};

struct Rect
{
    Vector2 Min{};
    Vector2 Size{};

    [[nodiscard]] Vector2 Max() const { return Min + Size; }
    [[nodiscard]] Vector2 Center() const { return Min + Size * 0.5f; }

    /// The lower edges belong to it, the upper ones do not.
    [[nodiscard]] bool Contains(Vector2 point) const
    {
        return point.x >= Min.x && point.y >= Min.y && point.x < Min.x + Size.x && point.y < Min.y + Size.y;
    }

    bool operator==(const Rect&) const = default;
};

struct Bounds
{
    Vector3 Center{};
    Vector3 Size{};

    [[nodiscard]] Vector3 Min() const { return Center - Size * 0.5f; }
    [[nodiscard]] Vector3 Max() const { return Center + Size * 0.5f; }
};

/// Truncates toward zero. Unlike a cast it is defined for every value: the nearest limit beyond the range, 0 for NaN.
template <std::integral Int = std::int32_t, std::floating_point Real>
[[nodiscard]] constexpr Int TruncateToInt(Real value)
{
    using Limits = std::numeric_limits<Int>;
    if (value >= static_cast<Real>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<Real>(Limits::min()))
        return Limits::min();
    return value == value ? static_cast<Int>(value) : 0; // NOLINT(misc-redundant-expression): false for NaN
}

/// NaN gives 0.
[[nodiscard]] constexpr float Clamp01(float value)
{
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// `t` is clamped to 0..1.
template <typename T>
[[nodiscard]] constexpr T Lerp(const T& from, const T& to, float t)
{
    return from + (to - from) * Clamp01(t);
}

/// The zero vector when the length is 1e-5 or less.
template <glm::length_t Size>
[[nodiscard]] glm::vec<Size, float> Normalized(const glm::vec<Size, float>& vector)
{
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec<Size, float>(0);
}

/// In degrees, 0 to 180; 0 when either vector has no length.
[[nodiscard]] float Angle(Vector3 from, Vector3 to);

[[nodiscard]] Quaternion FromEuler(Vector3 degrees);

/// Each angle in 0..360.
[[nodiscard]] Vector3 ToEuler(Quaternion rotation);

/// Turns +z onto `forward`, with +y as near to `up` as it gets. No rotation for a zero `forward`.
[[nodiscard]] Quaternion LookRotation(Vector3 forward, Vector3 up = k_Up);

/// The shortest rotation that turns one direction onto another. No rotation when either is zero.
[[nodiscard]] Quaternion FromToRotation(Vector3 from, Vector3 to);

/// Scales, then rotates, then translates.
[[nodiscard]] Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

[[nodiscard]] inline Vector3 TransformPoint(const Matrix4x4& matrix, Vector3 point)
{
    return matrix * Vector4(point, 1);
}

[[nodiscard]] inline Color ToColor(Color32 color)
{
    return Color(color) / 255.0f;
}

[[nodiscard]] Color32 ToColor32(Color color);

} // namespace Engine
