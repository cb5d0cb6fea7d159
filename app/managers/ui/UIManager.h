#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::UI
{

/// Owns the interface's root, pages and windows.
class UIManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::UI
