#pragma once

#include <chrono>

namespace Engine
{

/// How long a wait for the game may take, in wall time, before the tests and the tour give up on it: a minute, or
/// the whole seconds in TQ_PATIENCE, which a slow or emulated machine sets higher. Anything but 1 to 86400 there is an
/// ArgumentException, since a misspelt setting should not quietly turn into a minute.
[[nodiscard]] std::chrono::seconds Patience();

} // namespace Engine
