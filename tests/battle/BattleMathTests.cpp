/*
 * Tests the battle's own Sin, Cos, Atan2, SinCos and Slerp for accuracy and for repeatability.
 * Accuracy is measured against the standard library and glm, with tables for zeros, infinities,
 * NaN and very large arguments. Repeatability is measured by hashing the raw bits of many results,
 * so a change that moves one bit of a sampled result fails the digest tests even if it is just as
 * accurate.
 */
#include "battle/data/BattleMath.h"
#include "engine/io/Digest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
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
    // A yaw of -3.1 is 3.4 from 0.3, more than half a turn. The dot product of the quaternions is
    // then negative, the cosine of 1.7, and the short way round needs one of them negated. 0.31 is
    // the opposite case, two nearly equal rotations.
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
        // -0.0 and 0.0 compare as equal, so the check above cannot tell them apart; the sign is
        // compared by itself.
        EXPECT_EQ(std::signbit(found), std::signbit(angle)) << y << ", " << x;
    }
    for (const double nan : {Atan2(NAN, 1), Atan2(1, NAN), Sin(inf), Sin(NAN), Cos(-inf)})
        EXPECT_TRUE(std::isnan(nan));
}

/// Within two units in the last place of the reference, a long double (64 bits of mantissa on x86, 113 on ARM)
/// rounded to double, and within -1 to 1.
testing::AssertionResult IsNear(double found, long double reference)
{
    const auto rounded = static_cast<double>(reference);
    // The last place of a double lies 52 bits below its exponent: for 0.75 the exponent is -1 and
    // the unit 2^-53. The max stops at the smallest normal exponent, -1022, because below it the
    // spacing stays at 2^-1074; it also covers a reference of zero.
    const double unit = std::ldexp(1.0, std::max(std::ilogb(rounded), DBL_MIN_EXP - 1) - (DBL_MANT_DIG - 1));
    // The difference is taken in long double, so the rounding of the reference does not enter into
    // it.
    if (std::abs(found) <= 1 && std::abs(static_cast<long double>(found) - reference) <= 2 * unit)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hexfloat << found << " is not within two units of " << rounded;
}

TEST(BattleMath, FarArgumentsGiveTrueSinesAndCosines)
{
    // The loop below adds one value for each binary exponent from 20 to 1023. Its factor, 1 +
    // exponent / 1031, is at most about 1.992, so no value spills into the next exponent or
    // overflows.
    std::vector<double> arguments{
        123456789,
        1e10,
        1e15,
        1e22,
        1e300,
        DBL_MAX,
        0x1.921fb54442d18p+20,  // 2^20 quarter turns, where the far reduction takes over
        1.8e6,                  // a flyer's bob, Sin(GameTime * 3), after a week of battle
        0x1.6ac5b262ca1ffp+849, // the double closest to a multiple of pi/2: its cosine is -4.7e-19
    };
    // Every exponent from the near range up, so every shift of the digits of 2/pi.
    for (int exponent = 20; exponent <= DBL_MAX_EXP - 1; ++exponent)
        arguments.push_back(std::ldexp(1 + exponent / 1031.0, exponent));
    for (const double magnitude : arguments)
    {
        for (const double radians : {magnitude, -magnitude})
        {
            const auto [sine, cosine] = SinCos(radians);
            ASSERT_TRUE(IsNear(sine, std::sin(static_cast<long double>(radians)))) << std::hexfloat << radians;
            ASSERT_TRUE(IsNear(cosine, std::cos(static_cast<long double>(radians)))) << std::hexfloat << radians;
            // Sin alone and SinCos must give the same bits, or swapping one for the other would
            // change a battle.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(Sin(radians)), std::bit_cast<std::uint64_t>(sine)) << radians;
        }
    }
}

TEST(BattleMath, SinKeepsTheSignOfZeroAndTinyArguments)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (const double radians : {0.0, -0.0, tiny, -tiny, DBL_MIN, -DBL_MIN, 1e-200, -1e-200})
    {
        const auto [sine, cosine] = SinCos(radians);
        // The sine of so small an argument rounds to the argument itself. Comparing bits also
        // catches a lost minus on zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sine), std::bit_cast<std::uint64_t>(radians)) << radians;
        EXPECT_EQ(cosine, 1) << radians;
    }
    for (const double radians : {INFINITY, -INFINITY, NAN})
    {
        const auto [sine, cosine] = SinCos(radians);
        EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine)) << radians;
    }
}

/// The bits, not only the values: a battle repeats across processors only if these do.
TEST(BattleMath, GivesTheSameBitsOnEveryProcessor)
{
    std::vector<std::uint64_t> bits;
    // The digest depends on the start, the step and the order of the pushes, so a change to any of
    // them needs a new digest.
    for (double x = -50; x <= 50; x += 0.0731)
    {
        bits.push_back(std::bit_cast<std::uint64_t>(Sin(x)));
        bits.push_back(std::bit_cast<std::uint64_t>(Cos(x)));
        bits.push_back(std::bit_cast<std::uint64_t>(Atan2(x, 7.3 - x)));
        const Quaternion turned = Slerp(YawRotation(0.5f), YawRotation(static_cast<float>(x)), 0.3f);
        // A yaw rotation has only y and w, and these two floats fill one 64-bit word.
        bits.push_back(std::bit_cast<std::uint64_t>(Vector2(turned.y, turned.w)));
    }
    EXPECT_EQ(Digest::Of(DigestKind::Sha256, std::as_bytes(std::span(bits))).ToHex(),
              "7fc4c8a8c4fedb68915cd79749b6c90be5a8586eeebaf2bab73ef55588e0f67d");
}

/// The far reduction works in whole numbers, so its bits repeat too.
TEST(BattleMath, GivesTheSameBitsOnEveryProcessorFarOut)
{
    std::vector<std::uint64_t> bits;
    for (int exponent = 20; exponent <= DBL_MAX_EXP - 1; exponent += 3)
    {
        // The first factor falls from about 1.68 to 0.67 and the second is fixed, so both values
        // stay finite up to the last exponent, 1022.
        for (const double radians : {std::ldexp(1.7 - exponent / 997.0, exponent), -std::ldexp(1.3, exponent)})
        {
            bits.push_back(std::bit_cast<std::uint64_t>(Sin(radians)));
            bits.push_back(std::bit_cast<std::uint64_t>(Cos(radians)));
        }
    }
    EXPECT_EQ(Digest::Of(DigestKind::Sha256, std::as_bytes(std::span(bits))).ToHex(),
              "4137f6328d76fcea673dc42d66e41d68ddc5b1ef8c80a7469d649429c41e9d14");
}

} // namespace
