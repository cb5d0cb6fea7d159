#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Flow
{

/// Runs the agents of the time-based action runtime.
class FlowManager final : public ManagerBase, public IUpdatableManager
{
private:
    void Update() override {}
};

} // namespace TqGame::AOT::Flow
