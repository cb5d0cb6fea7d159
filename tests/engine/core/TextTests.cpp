/*
 * Checks text formatting, type names and conversions between Unicode encodings, mostly as tables
 * of input and expected output.
 */
#include "engine/core/Format.h"
#include "engine/core/Text.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Game::Units
{
enum class Stance
{
    Idle,
    Charge = 5
};

template <typename T>
struct Box
{
    virtual ~Box() = default;
};

struct Crate : Box<Stance>
{
};
} // namespace Game::Units

namespace
{

using namespace Engine;
using namespace Game::Units;

TEST(Format, FillsPlaceholdersInEveryStyle)
{
    // Some results are easy to misjudge: P multiplies by 100 before it rounds, so 0.256 gives 26
    // %; D4 counts digits without the sign; an enum value without a name, such as 3, prints as its
    // number; nullptr prints as nothing.
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1}-{0}-{1} {{x}}", "a", 7), "7-a-7 {x}"},
        {Format("{0:f2} {0:F0} {1:F1} {0}", 2.256f, 3), "2.26 2 3.0 2.256"},
        {Format("{0:P0} {0:P1}", 0.256), "26 % 25.6 %"},
        {Format("{0:N0} {1:D4} {2:X2}", -1234567, -12, 10), "-1,234,567 -0012 0A"},
        {Format("{0:0.0#} {1:00.##}", 1.5f, 3.0), "1.5 03"},
        {Format("[{0,4}][{0,-4}]", "ab"), "[  ab][ab  ]"},
        {Format("{0} {1} {2}|{3}|", true, Stance::Charge, static_cast<Stance>(3), nullptr), "True Charge 3||"},
        {Format("{0:F2} {1}", NAN, -INFINITY), "NaN -Infinity"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Format, RefusesAMalformedFormat)
{
    // One argument is passed, so {1} is already out of range. The last two entries are well formed
    // but ask for an excessive precision and width.
    for (const char* format : {"{", "}", "{}", "{1}", "{-1}", "{a}", "{0:Q}", "{0:F999}", "{0,99999999}"})
        EXPECT_THROW(std::ignore = Format(format, 1), FormatException) << format;
}

TEST(Type, NamesTheRunTimeTypeWithDots)
{
    EXPECT_EQ(TypeName<Box<Stance>>(), "Game.Units.Box<Game.Units.Stance>");
    EXPECT_EQ(TypeOf<const Box<Stance>&>().Name(), "Box");

    const Type crate = TypeOf<Crate>();
    EXPECT_EQ(Type::OfObject<Box<Stance>>(Crate()), crate);
    EXPECT_EQ(ParseEnum<Stance>("Charge"), Stance::Charge);
    EXPECT_FALSE(ParseEnum<Stance>(""));
}

TEST(Text, ConvertsBetweenEncodingsAndReplacesWhatIsMalformed)
{
    EXPECT_EQ(ToUtf16("aé战😀"), u"aé战😀");
    EXPECT_EQ(ToUtf8(u"aé战😀"), "aé战😀");
    // In order: an overlong zero, an encoded surrogate, a lone continuation byte and a sequence
    // cut short. Each becomes a single replacement character.
    EXPECT_EQ(ToUtf32("\xC0\x80|\xED\xA0\x80|\x80|\xE6\x88"), U"\uFFFD|\uFFFD|\uFFFD|\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'a'}), "\uFFFDa");
}

} // namespace
