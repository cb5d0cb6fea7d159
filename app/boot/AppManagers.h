#pragma once

#include "app/core/ManagerBase.h"

#include <span>

namespace TqGame::AOT
{

/// Started by the boot, before any script runs. Managers are created, started and stopped in the order of the lists.
[[nodiscard]] std::span<const ManagerType> AppManagerTypes();

/// Configured by the scripts before they start, and started anew when the game alone restarts.
[[nodiscard]] std::span<const ManagerType> GameManagerTypes();

} // namespace TqGame::AOT
