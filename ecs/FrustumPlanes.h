#pragma once

#include "engine/math/Math.h"

#include <span>

namespace TqGame::TqEcs
{

/// Tests shapes against planes that the caller keeps: each is a normal that points inward, and an offset.
struct FrustumPlanes
{
    enum class InsideResult
    {
        Out,
        In,
        Partial
    };

    /// A sphere that touches a plane from outside is Partial.
    [[nodiscard]] InsideResult Inside(Engine::Vector3 center, float radius) const
    {
        bool inside = true;
        for (const Engine::Vector4& plane : mPlanes)
        {
            const float distance = glm::dot(Engine::Vector3(plane), center) + plane.w;
            if (distance < -radius)
                return InsideResult::Out;
            inside = inside && distance > radius;
        }
        return inside ? InsideResult::In : InsideResult::Partial;
    }

    /// A box that does is Out.
    [[nodiscard]] InsideResult Inside(Engine::Vector3 center, Engine::Vector3 extents) const
    {
        bool inside = true;
        for (const Engine::Vector4& plane : mPlanes)
        {
            const float distance = glm::dot(Engine::Vector3(plane), center) + plane.w;
            const float reach = glm::dot(extents, glm::abs(Engine::Vector3(plane)));
            if (distance <= -reach)
                return InsideResult::Out;
            inside = inside && distance > reach;
        }
        return inside ? InsideResult::In : InsideResult::Partial;
    }

    std::span<const Engine::Vector4> mPlanes;
};

} // namespace TqGame::TqEcs
