/*
 * Samples images and solves line, plane and distance problems from the arguments alone. The plane
 * overloads all end in the one that takes a point and a direction.
 */
#include "foundation/utils/MathUtils.h"

#include "engine/core/Exception.h"

#include <algorithm>
#include <cmath>

namespace TqGame::Utils
{

using namespace Engine;

Color GetBilinearPixel(std::span<const Color32> pixels, float u, float v, std::int32_t width, std::int32_t height)
{
    const Int2 size = glm::max(Int2(width, height), 2);
    const Vector2 position = Vector2(u, v) * Vector2(width, height);
    // Stopping at size - 2 leaves room for the right and upper neighbours. With width 4 and u =
    // 0.6, position 2.4 gives corner 2 and weight 0.4.
    const Int2 corner = glm::clamp(ToInt2(glm::floor(position)), Int2(0), size - 2);
    const Vector2 weight = position - Vector2(corner);

    // The 64-bit offsets make the whole index 64-bit, so large images do not overflow it.
    const auto pixel = [&](std::int64_t right, std::int64_t up) {
        return ToColor(pixels[CheckIndex((corner.y + up) * size.x + corner.x + right, pixels.size())]);
    };
    return Lerp(Lerp(pixel(0, 0), pixel(1, 0), weight.x), Lerp(pixel(0, 1), pixel(1, 1), weight.x), weight.y);
}

Vector3 GetIntersectWithLineAndPlane(Vector3 point, Vector3 direction, Vector3 planeNormal, Vector3 planePoint)
{
    const Vector3 unit = Normalized(direction);
    // The quotient is a signed distance, so a plane behind the point is hit too. From y = 10
    // straight down to height 4 it is -6 / -1 = 6.
    return point + unit * (glm::dot(planePoint - point, planeNormal) / glm::dot(unit, planeNormal));
}

Vector3 GetIntersectWithLineAndPlane(const Ray& ray, Vector3 planeNormal, Vector3 planePoint)
{
    return GetIntersectWithLineAndPlane(ray.Origin, ray.Direction, planeNormal, planePoint);
}

Vector3 GetIntersectWithLineAndPlane(const Ray& ray, float height)
{
    const Vector3 hit = GetIntersectWithLineAndPlane(ray, k_Up, {0, height, 0});
    return {hit.x, height, hit.z};
}

float GetDistancePointToLine(Vector3 point, Vector3 linePoint1, Vector3 linePoint2)
{
    const Vector3 along = linePoint2 - linePoint1;
    const Vector3 offset = point - linePoint1;
    const float lengthSq = sqrMagnitude(along);
    // When both line points coincide there is no direction, and the result is the distance to that
    // point.
    const Vector3 projection = lengthSq > 0 ? along * glm::dot(offset, along) / lengthSq : Vector3(0);

    // For a point on the line, rounding can leave the difference just below zero.
    return std::sqrt(std::max(sqrMagnitude(offset) - sqrMagnitude(projection), 0.0f));
}

} // namespace TqGame::Utils
