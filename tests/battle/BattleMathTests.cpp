#include "battle/data/BattleMath.h"
#include "engine/io/Digest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

using namespace Brn::Core::Battle;
using namespace Engine;

namespace
{

constexpr double k_Pi = std::numbers::pi;

TEST(BattleMath, TrigonometryAgreesWithTheMathsLibrary)
{
    for (double x = -1000; x <= 1000; x += 0.0137)
    {
        ASSERT_NEAR(Sin(x), std::sin(x), 1e-15) << x;
        ASSERT_NEAR(Cos(x), std::cos(x), 1e-15) << x;
    }
    for (double y = -3; y <= 3; y += 0.0371)
    {
        for (const double x : {-1e6, -2.5, -0.3, -1e-9, 0.0, 1e-9, 0.7, 3.0, 1e6})
            ASSERT_NEAR(Atan2(y, x), std::atan2(y, x), 2e-15) << y << ", " << x;
    }

    const Quaternion from = YawRotation(0.3f);
    for (const float yaw : {-3.1f, -1.0f, 0.31f, 2.0f, 3.1f})
    {
        for (const float t : {0.0f, 0.25f, 0.5f, 1.0f})
        {
            const Quaternion ours = Slerp(from, YawRotation(yaw), t);
            const Quaternion theirs = glm::slerp(from, YawRotation(yaw), t);
            ASSERT_NEAR(glm::length(ours - theirs), 0, 1e-6) << yaw << ", " << t;
        }
    }
}

TEST(BattleMath, Atan2GivesTheStandardAnswersAtZerosAndInfinities)
{
    constexpr double inf = INFINITY;
    const std::vector<std::tuple<double, double, double>> cases{
        {0.0, 0.0, 0.0},           {-0.0, 0.0, -0.0},           {0.0, -0.0, k_Pi}, {-0.0, -0.0, -k_Pi},
        {1, 0, k_Pi / 2},          {-1, 0, -k_Pi / 2},          {0, -5, k_Pi},     {inf, inf, k_Pi / 4},
        {inf, -inf, k_Pi * 3 / 4}, {-inf, -inf, -k_Pi * 3 / 4}, {1, -inf, k_Pi},   {-1, inf, -0.0},
        {inf, 7, k_Pi / 2},
    };
    for (const auto& [y, x, angle] : cases)
    {
        const double found = Atan2(y, x);
        EXPECT_NEAR(found, angle, 1e-15) << y << ", " << x;
        EXPECT_EQ(std::signbit(found), std::signbit(angle)) << y << ", " << x;
    }
    for (const double nan : {Atan2(NAN, 1), Atan2(1, NAN), Sin(inf), Sin(NAN), Cos(-inf)})
        EXPECT_TRUE(std::isnan(nan));
}

/// The bits, not only the values: a battle repeats across processors only if these do.
TEST(BattleMath, GivesTheSameBitsOnEveryProcessor)
{
    std::vector<std::uint64_t> bits;
    for (double x = -50; x <= 50; x += 0.0731)
    {
        bits.push_back(std::bit_cast<std::uint64_t>(Sin(x)));
        bits.push_back(std::bit_cast<std::uint64_t>(Cos(x)));
        bits.push_back(std::bit_cast<std::uint64_t>(Atan2(x, 7.3 - x)));
        const Quaternion turned = Slerp(YawRotation(0.5f), YawRotation(static_cast<float>(x)), 0.3f);
        bits.push_back(std::bit_cast<std::uint64_t>(Vector2(turned.y, turned.w)));
    }
    EXPECT_EQ(Digest::Of(DigestKind::Sha256, std::as_bytes(std::span(bits))).ToHex(),
              "7fc4c8a8c4fedb68915cd79749b6c90be5a8586eeebaf2bab73ef55588e0f67d");
}

} // namespace
