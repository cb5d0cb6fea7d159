/*
 * Reads a steady clock in milliseconds or seconds, and cuts text at its last dot.
 */
#include "foundation/utils/Utils.h"

#include <chrono>

namespace TqGame::Utils
{

std::int32_t RealtimeSinceStartupMillisecond()
{
    using namespace std::chrono;
    return static_cast<std::int32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

float RealtimeSinceStartup()
{
    return static_cast<float>(RealtimeSinceStartupMillisecond()) * 0.001f;
}

std::string GetLastStrAfterDot(std::string_view text)
{
    // With no dot, npos + 1 wraps to 0 and substr keeps everything.
    return std::string(text.substr(text.rfind('.') + 1));
}

} // namespace TqGame::Utils
