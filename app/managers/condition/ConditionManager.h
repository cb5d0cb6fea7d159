#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Condition
{

/// Answers whether the game's conditions hold.
class ConditionManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::Condition
