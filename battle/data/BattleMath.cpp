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

constexpr double k_SqrtThree = 0x1.bb67ae8584caap+0;
constexpr double k_SixthPi = 0x1.0c152382d7366p-1;
constexpr double k_TwelfthPiTangent = 0x1.126145e9ecd56p-2; // tan(pi/12), 2 - sqrt(3)

constexpr double Factorial(int n)
{
    return n <= 1 ? 1 : n * Factorial(n - 1);
}

/// The Taylor coefficients of sine from x^3 to x^15, and of cosine from x^2 to x^16, as polynomials in x^2. On
/// [-pi/4, pi/4] the first term left out is below 1e-16 of the result, under the rounding of a double.
constexpr std::array<double, 7> k_SineTerms = [] {
    std::array<double, 7> terms{};
    for (int i = 0; i < 7; ++i)
        terms[i] = (i % 2 == 0 ? -1 : 1) / Factorial(2 * i + 3);
    return terms;
}();
constexpr std::array<double, 8> k_CosineTerms = [] {
    std::array<double, 8> terms{};
    for (int i = 0; i < 8; ++i)
        terms[i] = (i % 2 == 0 ? -1 : 1) / Factorial(2 * i + 2);
    return terms;
}();

/// The series of the arc tangent from x^3 to x^25, in x^2. It is used below tan(pi/12), about 0.27, where the first
/// term left out is below 1e-16 of the result.
constexpr std::array<double, 12> k_ArcTangentTerms = [] {
    std::array<double, 12> terms{};
    for (int i = 0; i < 12; ++i)
        terms[i] = (i % 2 == 0 ? -1.0 : 1.0) / (2 * i + 3);
    return terms;
}();

/// terms[0] + terms[1] x + terms[2] x^2 + ..., by Estrin's scheme: neighbours are paired first, then the pairs in x^2,
/// and so on, which keeps the chain of operations that wait for each other short. The order is fixed, so are the bits.
template <std::size_t Count>
double Polynomial(const std::array<double, Count>& terms, double x)
{
    if constexpr (Count == 1)
        return terms[0];
    else
    {
        std::array<double, (Count + 1) / 2> pairs{};
        for (std::size_t i = 0; i < Count / 2; ++i)
            pairs[i] = terms[2 * i] + terms[2 * i + 1] * x;
        if constexpr (Count % 2 == 1)
            pairs.back() = terms.back();
        return Polynomial(pairs, x * x);
    }
}

/// Sine and cosine near zero, |x| <= pi/4.
double SineNearZero(double x)
{
    const double square = x * x;
    return x + x * square * Polynomial(k_SineTerms, square);
}

double CosineNearZero(double x)
{
    const double square = x * x;
    return 1 + square * Polynomial(k_CosineTerms, square);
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

/// The arc tangent of 0 <= t <= 1. Above tan(pi/12) it is pi/6 plus the arc tangent of (t sqrt 3 - 1) / (t + sqrt 3),
/// which is below tan(pi/12) again, where the series is short.
double ArcTangentOfFraction(double t)
{
    double offset = 0;
    if (t > k_TwelfthPiTangent)
    {
        t = (t * k_SqrtThree - 1) / (t + k_SqrtThree);
        offset = k_SixthPi;
    }
    const double square = t * t;
    return offset + (t + t * square * Polynomial(k_ArcTangentTerms, square));
}

} // namespace

SineAndCosine SinCos(double radians)
{
    const auto [quarter, rest] = Reduce(radians);
    const double sine = SineNearZero(rest);
    const double cosine = CosineNearZero(rest);
    switch (quarter)
    {
    case 0:
        return {sine, cosine};
    case 1:
        return {cosine, -sine};
    case 2:
        return {-sine, -cosine};
    default:
        return {-cosine, sine};
    }
}

double Sin(double radians)
{
    return SinCos(radians).Sine;
}

double Cos(double radians)
{
    return SinCos(radians).Cosine;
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

    // With c the cosine of the angle a between the two, sin a = sqrt(1 - c^2), and sin((1 - t) a) is
    // sin a cos ta - c sin ta: one sine and cosine serve both weights.
    const double sine = std::sqrt(1 - double{cosine} * cosine);
    const auto [partSine, partCosine] = SinCos(t * Atan2(sine, cosine));
    const double fromWeight = (sine * partCosine - cosine * partSine) / sine;
    const double toWeight = partSine / sine;
    const auto blend = [&](float a, float b) { return static_cast<float>(a * fromWeight + b * toWeight); };
    return {blend(from.w, to.w), blend(from.x, to.x), blend(from.y, to.y), blend(from.z, to.z)};
}

} // namespace Brn::Core::Battle
