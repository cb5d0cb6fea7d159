/*
 * Evaluates curves, finds nearest vertices, transforms point lists and does triangle arithmetic,
 * keeping no state between calls. The list transforms end in Map, which rewrites a list in place;
 * Mapped hands it a copy, so the caller's list stays as it was. AsVector and AsDirection choose
 * which parts of a transform take effect. The spline is built from GetBezierPoint pieces, and
 * FindCloseVertices repeats FindCloseVertex.
 */
#include "crowd/utils/Geometry.h"

#include <algorithm>

using namespace Engine;

namespace Stanlo::Core::GPU
{
namespace
{

template <typename T>
T First(std::span<const T> items)
{
    return items[CheckIndex(0, items.size())];
}

void Map(PointList* points, const auto& map)
{
    for (Vector3& point : Deref(points, "list of points"))
        point = map(point);
}

PointList Mapped(Points points, const auto& map)
{
    PointList result(points.begin(), points.end());
    Map(&result, map);
    return result;
}

auto AsPoint(const Matrix4x4& matrix)
{
    return [matrix](Vector3 point) { return TransformPoint(matrix, point); };
}

auto AsVector(const Transform& transform)
{
    // Cutting the matrix down to 3x3 drops the translation, so a vector does not depend on where
    // the transform stands.
    return [matrix = glm::mat3(transform.LocalToWorld())](Vector3 vector) { return matrix * vector; };
}

auto AsDirection(const Transform& transform)
{
    return [rotation = transform.Rotation()](Vector3 direction) { return rotation * direction; };
}

} // namespace

Vector3 CurveUtils::GetBezierPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t)
{
    const float rest = 1 - t;
    return p0 * (rest * rest) + p1 * (2 * rest * t) + p2 * (t * t);
}

// Each point controls one quadratic piece that runs between the midpoints to its neighbours, so
// adjacent pieces meet with the same tangent. With four points and t = 0.375, along is 1.5:
// halfway through segment 1, from the midpoint of points 0 and 1 to that of points 1 and 2.
Vector3 CurveUtils::GetSplinePoint(Points points, float t)
{
    const std::int64_t last = std::ssize(points) - 1;
    const auto at = [&](std::int64_t index) {
        // Clamping repeats the end points, so the curve starts on the first and reaches the last
        // at t = 1, where segment is one past the end. For an empty list last is -1, which
        // CheckIndex rejects.
        return points[CheckIndex(std::min(std::max<std::int64_t>(index, 0), last), points.size())];
    };
    const float along = static_cast<float>(points.size()) * t;
    const std::int64_t segment = TruncateToInt(along);
    const Vector3 control = at(segment);
    return GetBezierPoint((at(segment - 1) + control) * 0.5f, control, (control + at(segment + 1)) * 0.5f,
                          along - static_cast<float>(segment));
}

Vector3 MathSearchUtils::FindCloseVertex(Points vertices, Vector3 testVertex, Points ignoreList)
{
    Vector3 closest = First(vertices);
    float best = std::numeric_limits<float>::infinity();
    for (const Vector3 vertex : vertices)
    {
        const float squaredDistance = glm::dot(vertex - testVertex, vertex - testVertex);
        // Vertices are ignored by exact value, so duplicates of an ignored position are skipped
        // too.
        if (squaredDistance < best && std::ranges::find(ignoreList, vertex) == ignoreList.end())
        {
            best = squaredDistance;
            closest = vertex;
        }
    }
    return closest;
}

PointList MathSearchUtils::FindCloseVertices(Points vertices, Vector3 testVertex, std::int32_t count)
{
    PointList found;
    // The vertices found so far are the ignore list of the next search. Two distinct positions and
    // a count of 4 give the nearer, the other, then the first vertex twice.
    while (std::ssize(found) < count)
        found.push_back(FindCloseVertex(vertices, testVertex, found));
    return found;
}

PointList TransformUtils::TransformPoints(const Transform& transform, Points points)
{
    return TransformPoints(transform.LocalToWorld(), points);
}

PointList TransformUtils::InverseTransformPoints(const Transform& transform, Points points)
{
    return Mapped(points, [&](Vector3 point) { return transform.InverseTransformPoint(point); });
}

PointList TransformUtils::TransformVectors(const Transform& transform, Points vectors)
{
    return Mapped(vectors, AsVector(transform));
}

PointList TransformUtils::TransformDirrections(const Transform& transform, Points dirrections)
{
    return Mapped(dirrections, AsDirection(transform));
}

PointList TransformUtils::TransformPoints(const Matrix4x4& matrix, Points points)
{
    return Mapped(points, AsPoint(matrix));
}

PointList TransformUtils::InverseTransformPoints(const Matrix4x4& matrix, Points points)
{
    return TransformPoints(glm::inverse(matrix), points);
}

void TransformUtils::TransformPoints(const Transform& transform, PointList* points)
{
    Map(points, AsPoint(transform.LocalToWorld()));
}

void TransformUtils::TransformVectors(const Transform& transform, PointList* vectors)
{
    Map(vectors, AsVector(transform));
}

void TransformUtils::TransformDirrections(const Transform& transform, PointList* dirrections)
{
    Map(dirrections, AsDirection(transform));
}

Rect TriangleUtils::FindBoundRect(std::span<const Vector2> points)
{
    // Starting from a real point instead of zero keeps the origin from stretching the rectangle.
    // Points (1, 5) and (4, 2) give min (1, 2) and size (3, 3).
    Vector2 min = First(points);
    Vector2 max = min;
    for (const Vector2 point : points)
    {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return {min, max - min};
}

// Solves p - a = x * vc + y * vb through dot products. For a = (0, 0), b = (1, 0), c = (0, 1) and
// p = (0.25, 0.5) the result is (0.5, 0.25).
Vector2 TriangleUtils::GetBarycentricInsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    const Vector2 vb = b - a;
    const Vector2 vc = c - a;
    const float dbb = glm::dot(vb, vb);
    const float dbc = glm::dot(vb, vc);
    const float dcc = glm::dot(vc, vc);
    const float dpb = glm::dot(p - a, vb);
    const float dpc = glm::dot(p - a, vc);
    return Vector2(dbb * dpc - dbc * dpb, dcc * dpb - dbc * dpc) * (1 / (dbb * dcc - dbc * dbc));
}

bool TriangleUtils::IsPointInsideTriangle(Vector2 barycentric)
{
    return barycentric.x >= 0 && barycentric.y >= 0 && barycentric.x + barycentric.y <= 1;
}

bool TriangleUtils::IsPointInsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    // Without area the weights are infinite or NaN and fail a comparison, so the point counts as
    // outside.
    return IsPointInsideTriangle(GetBarycentricInsideTriangle(p, a, b, c));
}

Vector3 TriangleUtils::GetPointInsideTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 barycentric)
{
    // The weight of a is what the other two leave of one: the pair (0.5, 0.25) gives it 0.25.
    return c * barycentric.x + (b * barycentric.y + a * (1 - (barycentric.x + barycentric.y)));
}

} // namespace Stanlo::Core::GPU

std::shared_ptr<Mesh> Stanlo::Core::Utilities::CreateQuadMesh(float size)
{
    const float half = size / 2;
    // Both triangles share the edge between vertices 1 and 2 and wind the same way, so they face
    // the same side.
    return std::make_shared<Mesh>(
        MeshData{.Positions = {{half, 0, half}, {half, 0, -half}, {-half, 0, half}, {-half, 0, -half}},
                 .Uv0 = {{1, 1}, {1, 0}, {0, 1}, {0, 0}},
                 .Indices = {0, 1, 2, 2, 1, 3}});
}
