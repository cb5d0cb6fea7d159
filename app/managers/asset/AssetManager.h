#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Asset
{

/// Hands out asset groups.
class AssetManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::Asset
