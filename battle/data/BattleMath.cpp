#include "battle/data/BattleMath.h"

#include <array>

namespace Brn::Core::Battle
{
namespace
{

constexpr double k_HalfPi = 0x1.921fb54442d18p+0;
constexpr double k_Pi = 0x1.921fb54442d18p+1;
constexpr double k_QuarterPi = 0x1.921fb54442d18p-1;
constexpr double k_TwoOverPi = 0x1.45f306dc9c883p-1;

// Pi/2 in three parts. The first two have 33 significant bits, so a multiple of them by a whole number of quarter
// turns below 2^20 is exact, and the remainder after a reduction keeps its low bits.
constexpr double k_HalfPiHigh = 0x1.921fb544p+0;
constexpr double k_HalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double k_HalfPiLow = 0x1.3198a2e037073p-69;

constexpr double Factorial(int n)
{
    return n <= 1 ? 1 : n * Factorial(n - 1);
}

/// The Taylor coefficients of sine from x^3 to x^17, and of cosine from x^2 to x^18. On [-pi/4, pi/4] the first
/// term left out is below 1e-19, far under the rounding of a double.
constexpr std::array<double, 8> k_SineTerms = [] {
    std::array<double, 8> terms{};
    for (int i = 0; i < 8; ++i)
        terms[i] = (i % 2 == 0 ? -1 : 1) / Factorial(2 * i + 3);
    return terms;
}();
constexpr std::array<double, 9> k_CosineTerms = [] {
    std::array<double, 9> terms{};
    for (int i = 0; i < 9; ++i)
        terms[i] = (i % 2 == 0 ? -1 : 1) / Factorial(2 * i + 2);
    return terms;
}();

/// The series of the arc tangent from x^3 to x^23. It is used below tan(pi/16), about 0.2, where the first term left
/// out is below 1e-18.
constexpr std::array<double, 11> k_ArcTangentTerms = [] {
    std::array<double, 11> terms{};
    for (int i = 0; i < 11; ++i)
        terms[i] = (i % 2 == 0 ? -1.0 : 1.0) / (2 * i + 3);
    return terms;
}();

/// Horner's rule on the square of the argument, highest term first.
template <std::size_t Count>
double Series(const std::array<double, Count>& terms, double square)
{
    double sum = 0;
    for (std::size_t i = Count; i > 0; --i)
        sum = sum * square + terms[i - 1];
    return sum;
}

/// Sine and cosine near zero, |x| <= pi/4.
double SineNearZero(double x)
{
    const double square = x * x;
    return x + x * square * Series(k_SineTerms, square);
}

double CosineNearZero(double x)
{
    const double square = x * x;
    return 1 + square * Series(k_CosineTerms, square);
}

/// `radians` as a whole number of quarter turns, 0 to 3, and what is left, within pi/4 of zero.
struct Reduced
{
    std::int32_t Quarter;
    double Rest;
};

Reduced Reduce(double radians)
{
    const double turns = std::round(radians * k_TwoOverPi);
    const double rest = ((radians - turns * k_HalfPiHigh) - turns * k_HalfPiMiddle) - turns * k_HalfPiLow;
    return {Engine::TruncateToInt(turns - 4 * std::floor(turns / 4)), rest};
}

/// The arc tangent of 0 <= t <= 1. Two halvings of the angle, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring it
/// below tan(pi/16), where the series is short.
double ArcTangentOfFraction(double t)
{
    for (int i = 0; i < 2; ++i)
        t = t / (1 + std::sqrt(1 + t * t));
    const double square = t * t;
    return 4 * (t + t * square * Series(k_ArcTangentTerms, square));
}

} // namespace

double Sin(double radians)
{
    const auto [quarter, rest] = Reduce(radians);
    switch (quarter)
    {
    case 0:
        return SineNearZero(rest);
    case 1:
        return CosineNearZero(rest);
    case 2:
        return -SineNearZero(rest);
    default:
        return -CosineNearZero(rest);
    }
}

double Cos(double radians)
{
    const auto [quarter, rest] = Reduce(radians);
    switch (quarter)
    {
    case 0:
        return CosineNearZero(rest);
    case 1:
        return -SineNearZero(rest);
    case 2:
        return -CosineNearZero(rest);
    default:
        return SineNearZero(rest);
    }
}

double Atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return std::numeric_limits<double>::quiet_NaN();
    const double across = std::abs(x);
    const double up = std::abs(y);
    double angle = 0; // both zero
    if (std::isinf(across) && std::isinf(up))
        angle = k_QuarterPi;
    else if (up > across)
        angle = k_HalfPi - ArcTangentOfFraction(across / up);
    else if (across > 0)
        angle = ArcTangentOfFraction(up / across);
    if (std::signbit(x))
        angle = k_Pi - angle;
    return std::copysign(angle, y);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t)
{
    if (from == to)
        return from;
    float cosine = glm::dot(from, to);
    if (cosine < 0)
    {
        to = -to;
        cosine = -cosine;
    }
    if (cosine > 1 - k_Epsilon)
        return from * (1 - t) + to * t;

    const double angle = Atan2(std::sqrt(1 - double{cosine} * cosine), cosine);
    const double sine = Sin(angle);
    const double fromWeight = Sin((1 - t) * angle) / sine;
    const double toWeight = Sin(t * angle) / sine;
    const auto blend = [&](float a, float b) { return static_cast<float>(a * fromWeight + b * toWeight); };
    return {blend(from.w, to.w), blend(from.x, to.x), blend(from.y, to.y), blend(from.z, to.z)};
}

} // namespace Brn::Core::Battle
