#pragma once

#include "engine/math/Math.h"

#include <span>

// Packing, geometry and conversions. All of it is pure, and safe on any thread.
namespace TqGame::Utils
{

/// A pair as one number, with the first value in the high half. Pawn guids and hex cells travel this way.
[[nodiscard]] constexpr std::int64_t Int2ToLong(std::int32_t q, std::int32_t r)
{
    return std::int64_t{q} << 32 | static_cast<std::uint32_t>(r);
}

[[nodiscard]] constexpr std::int64_t Int2ToLong(Engine::Int2 pair)
{
    return Int2ToLong(pair.x, pair.y);
}

[[nodiscard]] constexpr Engine::Int2 LongToInt2(std::int64_t id)
{
    return {static_cast<std::int32_t>(id >> 32), static_cast<std::int32_t>(id)};
}

/// Samples a row-major image of at least 2 by 2 pixels at coordinates from 0 to 1.
[[nodiscard]] Engine::Color GetBilinearPixel(std::span<const Engine::Color32> pixels, float u, float v,
                                             std::int32_t width, std::int32_t height);

/// A line parallel to the plane gives a point that is not finite.
[[nodiscard]] Engine::Vector3 GetIntersectWithLineAndPlane(Engine::Vector3 point, Engine::Vector3 direction,
                                                           Engine::Vector3 planeNormal, Engine::Vector3 planePoint);
[[nodiscard]] Engine::Vector3 GetIntersectWithLineAndPlane(const Engine::Ray& ray, Engine::Vector3 planeNormal,
                                                           Engine::Vector3 planePoint);

/// With the level plane at `height`, which is exactly the result's y.
[[nodiscard]] Engine::Vector3 GetIntersectWithLineAndPlane(const Engine::Ray& ray, float height);

[[nodiscard]] float GetDistancePointToLine(Engine::Vector3 point, Engine::Vector3 linePoint1,
                                           Engine::Vector3 linePoint2);

using Engine::Angle;

/// The shortest rotation that turns +z onto `velocity`.
[[nodiscard]] inline Engine::Quaternion GetRotation(Engine::Vector3 velocity)
{
    return Engine::FromToRotation(Engine::k_Forward, velocity);
}

template <glm::length_t Size>
[[nodiscard]] glm::vec<Size, float> Clamp(glm::vec<Size, float> pos, glm::vec<Size, float> min,
                                          glm::vec<Size, float> max)
{
    for (glm::length_t i = 0; i < Size; ++i)
        pos[i] = pos[i] < min[i] ? min[i] : pos[i] > max[i] ? max[i] : pos[i];
    return pos;
}

template <glm::length_t Size>
[[nodiscard]] float DistanceSq(glm::vec<Size, float> a, glm::vec<Size, float> b)
{
    return glm::dot(a - b, a - b);
}

[[nodiscard]] inline float sqrMagnitude(Engine::Vector3 v)
{
    return glm::dot(v, v);
}

[[nodiscard]] inline float Distance_FastByCoDiff_NoY(Engine::Vector3 a, Engine::Vector3 b)
{
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

// In all three, the lower bounds belong to the region and the upper ones do not.
[[nodiscard]] inline bool Contains(Engine::Vector2 p, Engine::Vector2 min, Engine::Vector2 size)
{
    return Engine::Rect{min, size}.Contains(p);
}

[[nodiscard]] inline bool Contains(Engine::Vector2 p, Engine::Vector2 min, float size)
{
    return Contains(p, min, Engine::Vector2(size));
}

[[nodiscard]] inline bool Contains(Engine::Vector3 p, Engine::Vector3 min, Engine::Vector3 max)
{
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThan(p, max));
}

[[nodiscard]] constexpr Engine::Vector2 XZ_float(Engine::Vector3 p)
{
    return {p.x, p.z};
}

[[nodiscard]] constexpr Engine::Vector3 ToVec3ByXZ(Engine::Vector2 xz, float y = 0)
{
    return {xz.x, y, xz.y};
}

/// These truncate toward zero.
[[nodiscard]] constexpr Engine::Int2 ToInt2(Engine::Vector2 v)
{
    return {Engine::TruncateToInt(v.x), Engine::TruncateToInt(v.y)};
}

[[nodiscard]] constexpr Engine::Int3 ToInt3(Engine::Vector3 v)
{
    return {Engine::TruncateToInt(v.x), Engine::TruncateToInt(v.y), Engine::TruncateToInt(v.z)};
}

[[nodiscard]] constexpr Engine::Int3 ToVector3Int(Engine::Vector3 v)
{
    return ToInt3(v);
}

// The host layer and the simulation share one set of maths types, so converting between them changes nothing.
[[nodiscard]] constexpr Engine::Vector2 Vec2ToFloat2(Engine::Vector2 value)
{
    return value;
}

[[nodiscard]] constexpr Engine::Int2 ToInt2(Engine::Int2 value)
{
    return value;
}

[[nodiscard]] constexpr Engine::Int3 ToInt3(Engine::Int3 value)
{
    return value;
}

[[nodiscard]] constexpr Engine::Int3 ToVector3Int(Engine::Int3 value)
{
    return value;
}

[[nodiscard]] constexpr Engine::Matrix4x4 ToMatrix4X4(const Engine::Matrix4x4& value)
{
    return value;
}

[[nodiscard]] constexpr Engine::Matrix4x4 ToFloat4X4(const Engine::Matrix4x4& value)
{
    return value;
}

} // namespace TqGame::Utils
