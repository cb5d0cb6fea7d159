#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::DB
{

/// The local database.
class DatabaseManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::DB
