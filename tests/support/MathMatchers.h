#pragma once

#include <glm/glm.hpp>
#include <gmock/gmock.h>

#include <ostream>

namespace glm
{

template <length_t Size, typename T>
void PrintTo(const vec<Size, T>& vector, std::ostream* stream)
{
    for (length_t i = 0; i < Size; ++i)
        *stream << (i == 0 ? "(" : ", ") << +vector[i];
    *stream << ')';
}

} // namespace glm

namespace Testing
{

MATCHER_P2(IsWithin, expected, tolerance, "")
{
    using Vector = std::remove_cvref_t<decltype(expected)>;
    return glm::all(glm::lessThanEqual(glm::abs(Vector(arg) - expected), Vector(tolerance)));
}

/// Matches a vector whose every component is within `tolerance` of the expected one.
template <glm::length_t Size>
auto IsNear(glm::vec<Size, float> expected, float tolerance = 1e-4f)
{
    return IsWithin(expected, tolerance);
}

} // namespace Testing
