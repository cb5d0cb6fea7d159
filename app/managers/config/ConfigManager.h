#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT
{

/// Keeps the tables current.
class ConfigManager final : public ManagerBase
{
};

} // namespace TqGame::AOT
