#include "battle/data/BattleMath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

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

/// The near reduction is exact while the count of quarter turns stays below this: see k_HalfPiHigh.
constexpr double k_NearTurns = 0x1p20;

/// 2/pi in 32-bit digits after the point, the first digit worth 2^-32: 2/pi = 0xA2F9836E.4E441529... * 2^-32. They
/// cover the largest double (2^1024 needs digits down to 2^-1216). Any program with big whole numbers can check them
/// as floor(2^1217 / pi) in 38 digits, with pi from Machin's formula, 16 arctan(1/5) - 4 arctan(1/239), summed in
/// fixed point; the Gauss-Legendre iteration gives the same digits.
constexpr std::array<std::uint32_t, 38> k_TwoOverPiDigits = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB,
};

/// pi/4 * 2^96, rounded: the same Machin sum gives it.
constexpr std::array<std::uint32_t, 3> k_QuarterPiDigits = {0xC4C6628C, 0x2168C234, 0xC90FDAA2}; // lowest first

/// How many digits of 2/pi after the units the far reduction keeps. A double's 53 bits, shifted by up to 31, leave
/// out less than 2^(85 - 32 * 8) = 2^-171 of a quarter turn; and no double lies closer than 2^-62 quarter turns
/// to a multiple of pi/2, so what is left keeps over a hundred good bits.
constexpr std::size_t k_FractionDigits = 8;

/// Whole numbers as 32-bit digits, lowest first.
template <std::size_t Size>
using Digits = std::array<std::uint32_t, Size>;

template <std::size_t Left, std::size_t Right>
Digits<Left + Right> Multiply(const Digits<Left>& left, const Digits<Right>& right)
{
    Digits<Left + Right> product{};
    for (std::size_t i = 0; i < Left; ++i)
    {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < Right; ++j)
        {
            const std::uint64_t sum = std::uint64_t{left[i]} * right[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        product[i + Right] = static_cast<std::uint32_t>(carry);
    }
    return product;
}

/// The digit of 2/pi worth 2^(-32 index); those at and above the units are zero.
std::uint32_t TwoOverPiDigit(std::int32_t index)
{
    return index >= 1 ? k_TwoOverPiDigits.at(static_cast<std::size_t>(index - 1)) : 0;
}

/// `digits` * 2^exponent rounded to the nearest double, ties to even; `digits` is not zero, and the result is normal.
template <std::size_t Size>
double ToDouble(const Digits<Size>& digits, std::int32_t exponent)
{
    std::size_t top = Size - 1;
    while (digits[top] == 0)
        --top;
    // The 64 bits from the leading one down, and whether any bit below them is set.
    const int lead = std::countl_zero(digits[top]);
    const auto digit = [&](std::size_t index) { return index < Size ? std::uint64_t{digits[index]} : 0; };
    std::uint64_t high = (digit(top) << 32 | digit(top - 1)) << lead;
    std::uint64_t below = top >= 2 ? digit(top - 2) << lead : 0;
    high |= below >> 32;
    bool sticky = (below & 0xFFFFFFFF) != 0;
    for (std::size_t i = 0; i + 2 < top; ++i)
        sticky = sticky || digits[i] != 0;
    // 53 of them, rounded by the next bit and the ones after it.
    std::uint64_t mantissa = high >> 11;
    const bool half = ((high >> 10) & 1) != 0;
    const bool more = (high & 0x3FF) != 0 || sticky;
    if (half && (more || (mantissa & 1) != 0))
        ++mantissa; // 2^53 at most, still exact
    const auto shift = static_cast<std::int32_t>(32 * top) + 32 - lead - 53;
    return std::ldexp(static_cast<double>(mantissa), exponent + shift);
}

/// Exact for every finite double, with whole numbers alone, so every processor gives the same bits. |radians| is
/// m 2^e, m a whole number of 53 bits. In radians * 2/pi, the digits of 2/pi that m 2^e lifts above 2^2 add only
/// multiples of 4, so the quarter turns and what is left come from m times a short window of digits.
Reduced ReduceFar(double radians)
{
    const auto bits = std::bit_cast<std::uint64_t>(radians);
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (field != 0 ? std::uint64_t{1} << 52 : 0);
    const std::int32_t exponent = std::max(field, 1) - 1075;

    // m 2^e = (m 2^shift) 2^(32 units), so the digit of 2/pi worth 2^(-32 units) is the one worth one.
    const std::int32_t shift = exponent & 31;
    const std::int32_t units = (exponent - shift) / 32;
    const Digits<3> shifted{static_cast<std::uint32_t>(mantissa << shift),
                            static_cast<std::uint32_t>(mantissa >> (32 - shift)),
                            static_cast<std::uint32_t>(shift == 0 ? 0 : mantissa >> (64 - shift))};
    Digits<k_FractionDigits + 1> window{};
    for (std::size_t i = 0; i <= k_FractionDigits; ++i)
        window[i] = TwoOverPiDigit(units + static_cast<std::int32_t>(k_FractionDigits - i));

    // The product has k_FractionDigits digits after the point.
    Digits<k_FractionDigits + 4> product = Multiply(shifted, window);
    auto quarter = static_cast<std::int32_t>(product[k_FractionDigits] & 3);
    Digits<k_FractionDigits> fraction{};
    std::copy_n(product.begin(), k_FractionDigits, fraction.begin());

    // Past half a quarter turn, the nearest whole one is the next, and what is left is negative.
    const bool past = (fraction.back() >> 31) != 0;
    if (past)
    {
        quarter = (quarter + 1) & 3;
        std::uint64_t borrow = 0;
        for (std::uint32_t& digit : fraction)
        {
            const std::uint64_t difference = 0 - std::uint64_t{digit} - borrow;
            digit = static_cast<std::uint32_t>(difference);
            borrow = difference >> 63;
        }
    }
    double rest = 0;
    if (std::any_of(fraction.begin(), fraction.end(), [](std::uint32_t digit) { return digit != 0; }))
        rest =
            ToDouble(Multiply(fraction, k_QuarterPiDigits), 1 - 32 * static_cast<std::int32_t>(k_FractionDigits) - 96);
    if (past)
        rest = -rest;
    if (std::signbit(radians))
        return {(4 - quarter) & 3, -rest};
    return {quarter, rest};
}

/// Near zero, the four operations reduce exactly with pi/2 in three parts; further out, ReduceFar does. Infinities and
/// NaN are left as NaN.
Reduced Reduce(double radians)
{
    if (!std::isfinite(radians))
        return {0, radians - radians};
    const double turns = std::round(radians * k_TwoOverPi);
    if (std::abs(turns) >= k_NearTurns)
        return ReduceFar(radians);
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
    if (radians == 0)
        return {radians, 1}; // the series would lose the sign of -0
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
