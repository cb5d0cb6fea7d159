#pragma once

#include "engine/math/Math.h"

namespace Spatial
{

/// An axis-aligned box on the ground plane.
struct AABB2D
{
    [[nodiscard]] static AABB2D MinMax(Engine::Vector2 min, Engine::Vector2 max)
    {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    [[nodiscard]] Engine::Vector2 Size() const { return Extents * 2.0f; }
    [[nodiscard]] Engine::Vector2 Min() const { return Center - Extents; }
    [[nodiscard]] Engine::Vector2 Max() const { return Center + Extents; }

    /// The edges belong to the box. A point that is no number is in no box.
    [[nodiscard]] bool Contains(Engine::Vector2 point) const
    {
        // No short cuts: in a crowd the outcome is a coin toss, and branches on it would be mispredicted.
        const Engine::Vector2 min = Min();
        const Engine::Vector2 max = Max();
        return (point.x >= min.x) & (point.x <= max.x) & (point.y >= min.y) & (point.y <= max.y);
    }

    [[nodiscard]] bool Contains(const AABB2D& box) const { return Contains(box.Min()) && Contains(box.Max()); }

    /// Boxes that only touch do not.
    [[nodiscard]] bool Intersects(const AABB2D& box) const
    {
        return std::abs(Center.x - box.Center.x) < Extents.x + box.Extents.x &&
               std::abs(Center.y - box.Center.y) < Extents.y + box.Extents.y;
    }

    Engine::Vector2 Center{};
    Engine::Vector2 Extents{}; ///< Half of the size.
};

} // namespace Spatial
