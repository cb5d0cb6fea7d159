#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT
{

/// Loads the scripts.
class HotfixManager final : public ManagerBase
{
};

} // namespace TqGame::AOT
