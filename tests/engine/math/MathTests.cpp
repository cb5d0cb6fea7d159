/*
 * Checks the rotation helpers and the float to integer conversion, mostly at the inputs where
 * common formulas break down.
 */
#include "engine/math/Math.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using Testing::IsNear;

TEST(Math, RotatesLeftHandedAroundZThenXThenY)
{
    EXPECT_THAT(FromEuler({0, 90, 0}) * k_Forward, IsNear(k_Right));
    EXPECT_THAT(FromEuler({90, 0, 0}) * k_Forward, IsNear(-k_Up));
    // Z turns right to up, X turns up to forward and Y turns forward to right; the opposite order
    // would end at left.
    EXPECT_THAT(FromEuler({90, 90, 90}) * k_Right, IsNear(k_Right));
    for (const Vector3 angles : {Vector3(30, 200, 350), Vector3(320, 0, 15), Vector3(90, 40, 0)})
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles, 0.05f));
}

TEST(Math, TurnsTowardAnyDirection)
{
    // Straight up, down and backward are where a cross product with an axis becomes zero.
    for (const Vector3 direction : {k_Forward, -k_Forward, k_Up, -k_Up, Normalized(Vector3(1, 2, -3))})
    {
        EXPECT_THAT(LookRotation(direction) * k_Forward, IsNear(direction));
        EXPECT_THAT(FromToRotation(k_Forward, direction) * k_Forward, IsNear(direction));
    }
    EXPECT_EQ(LookRotation(Vector3(0)), k_IdentityRotation);
}

TEST(Math, TruncatesEveryFloatToADefinedInteger)
{
    EXPECT_EQ(TruncateToInt(-1.9f), -1);
    // 3e9 is above INT32_MAX, about 2.1e9, where a plain cast is undefined.
    EXPECT_EQ(TruncateToInt(3e9f), INT32_MAX);
    EXPECT_EQ(TruncateToInt(-INFINITY), INT32_MIN);
    EXPECT_EQ(TruncateToInt(NAN), 0);
}

} // namespace
