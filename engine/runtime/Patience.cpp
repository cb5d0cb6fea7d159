/*
 * Reads the time limit from the environment anew on each call, takes the default when the variable
 * is unset or empty, and throws for text that is no number or lies out of range.
 */
#include "engine/runtime/Patience.h"

#include "engine/core/Exception.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"

#include <cstdlib>

namespace Engine
{
namespace
{

constexpr std::chrono::seconds k_DefaultPatience{60};
constexpr std::chrono::seconds k_MostPatience{24 * 60 * 60};

} // namespace

std::chrono::seconds Patience()
{
    const char* setting = std::getenv("TQ_PATIENCE");
    if (setting == nullptr || *setting == 0)
        return k_DefaultPatience;
    const std::optional<std::int64_t> seconds = ParseNumber<std::int64_t>(setting);
    // The test for a failed parse comes first, as the others dereference the result. 1 and 86400
    // pass; 0 and 86401 throw.
    if (!seconds || *seconds < 1 || *seconds > k_MostPatience.count())
        throw ArgumentException(
            Format("TQ_PATIENCE is {0}, but it must be whole seconds from 1 to {1}.", setting, k_MostPatience.count()));
    return std::chrono::seconds(*seconds);
}

} // namespace Engine
