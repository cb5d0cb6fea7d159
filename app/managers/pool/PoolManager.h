#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Pool
{

/// Keeps a pool for each class of reusable object.
class PoolManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::Pool
