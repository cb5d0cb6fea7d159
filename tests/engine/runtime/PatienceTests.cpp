/*
 * Checks how Patience() reads the TQ_PATIENCE environment variable: unset or empty gives 60
 * seconds, whole numbers up to 86400 are taken, and others throw. PatienceSetting changes the
 * variable for one round of a loop.
 */
#include "engine/core/Exception.h"
#include "engine/runtime/Patience.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace
{

/// Sets TQ_PATIENCE for one test, and puts back what was there.
class PatienceSetting
{
public:
    explicit PatienceSetting(const char* value)
    {
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("TQ_PATIENCE"))
            m_Old = old;
        // A null value stands for a variable that is not set, which differs from an empty one.
        value ? setenv("TQ_PATIENCE", value, 1) : unsetenv("TQ_PATIENCE");
    }
    ~PatienceSetting() { m_Old ? setenv("TQ_PATIENCE", m_Old->c_str(), 1) : unsetenv("TQ_PATIENCE"); }
    PatienceSetting(const PatienceSetting&) = delete;
    PatienceSetting& operator=(const PatienceSetting&) = delete;

private:
    std::optional<std::string> m_Old;
};

TEST(Patience, IsAMinuteUnlessTheSettingLengthensIt)
{
    const std::vector<std::pair<const char*, std::int64_t>> cases{
        {nullptr, 60}, {"", 60}, {"1200", 1200}, {" 90 ", 90}, {"86400", 86400}};
    for (const auto& [value, seconds] : cases)
    {
        const PatienceSetting setting(value);
        EXPECT_EQ(Patience().count(), seconds) << (value ? value : "unset");
    }
}

TEST(Patience, RefusesASettingThatIsNotWholeSecondsInRange)
{
    // Both neighbours of the range 1 to 86400 are here, and a number too large for 64 bits, which
    // must not wrap into the range.
    for (const char* value : {"0", "-5", "86401", "99999999999999999999", "1.5", "20m", "soon"})
    {
        const PatienceSetting setting(value);
        EXPECT_THROW((void)Patience(), ArgumentException) << value;
    }
}

} // namespace
