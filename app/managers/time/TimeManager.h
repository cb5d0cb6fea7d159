#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::TqTime
{

/// Keeps the game's time scale and a counted pause.
class TimeManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::TqTime
