#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/Transform.h"

// Curves, searches and transforms over lists of points. Where a first point is needed, an empty list is an
// ArgumentOutOfRangeException.
namespace Stanlo::Core::GPU
{

using Points = std::span<const Engine::Vector3>;
using PointList = std::vector<Engine::Vector3>;

namespace ConvertUtils
{

[[nodiscard]] constexpr Engine::Color ToColor(Engine::Vector4 vector)
{
    return vector;
}

[[nodiscard]] constexpr Engine::Vector4 ToVector(Engine::Color color)
{
    return color;
}

} // namespace ConvertUtils

namespace CurveUtils
{

/// Quadratic; `t` is not clamped.
[[nodiscard]] Engine::Vector3 GetBezierPoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, float t);

/// On a smooth curve from the first point to the last, through the midpoints between neighbours.
[[nodiscard]] Engine::Vector3 GetSplinePoint(Points points, float t);

} // namespace CurveUtils

namespace MathSearchUtils
{

/// The earlier one wins a tie. When all are ignored, the first.
[[nodiscard]] Engine::Vector3 FindCloseVertex(Points vertices, Engine::Vector3 testVertex, Points ignoreList = {});

/// Distinct and nearest first, padded with the first vertex.
[[nodiscard]] PointList FindCloseVertices(Points vertices, Engine::Vector3 testVertex, std::int32_t count);

} // namespace MathSearchUtils

/// Given a pointer to a list, these rewrite it in place. Vectors are turned and scaled, directions only turned.
namespace TransformUtils
{

[[nodiscard]] PointList TransformPoints(const Engine::Transform& transform, Points points);
[[nodiscard]] PointList InverseTransformPoints(const Engine::Transform& transform, Points points);
[[nodiscard]] PointList TransformVectors(const Engine::Transform& transform, Points vectors);
[[nodiscard]] PointList TransformDirrections(const Engine::Transform& transform, Points dirrections);
[[nodiscard]] PointList TransformPoints(const Engine::Matrix4x4& matrix, Points points);
[[nodiscard]] PointList InverseTransformPoints(const Engine::Matrix4x4& matrix, Points points);

void TransformPoints(const Engine::Transform& transform, PointList* points);
void TransformVectors(const Engine::Transform& transform, PointList* vectors);
void TransformDirrections(const Engine::Transform& transform, PointList* dirrections);

} // namespace TransformUtils

/// Of a barycentric pair, x is the weight of c and y that of b. The edges count as inside.
namespace TriangleUtils
{

[[nodiscard]] Engine::Rect FindBoundRect(std::span<const Engine::Vector2> points);

/// Not finite for a triangle without area.
[[nodiscard]] Engine::Vector2 GetBarycentricInsideTriangle(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b,
                                                           Engine::Vector2 c);
[[nodiscard]] bool IsPointInsideTriangle(Engine::Vector2 barycentric);
[[nodiscard]] bool IsPointInsideTriangle(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c);
[[nodiscard]] Engine::Vector3 GetPointInsideTriangle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                                                     Engine::Vector2 barycentric);

} // namespace TriangleUtils
} // namespace Stanlo::Core::GPU

namespace Stanlo::Core::Utilities
{

/// A square on the ground, facing up. It has no normals, which shaders read as up.
[[nodiscard]] std::shared_ptr<Engine::Mesh> CreateQuadMesh(float size = 1);

} // namespace Stanlo::Core::Utilities
