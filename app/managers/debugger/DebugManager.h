#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Debugger
{

/// The switch of the in-game log viewer.
class DebugManager final : public ManagerBase
{
public:
    void SetEnable(bool /*enable*/) {}
};

} // namespace TqGame::AOT::Debugger
