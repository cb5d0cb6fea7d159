#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Reddot
{

/// Keeps the tree of red dots up to date.
class ReddotManager final : public ManagerBase, public IUpdatableManager
{
private:
    void Update() override {}
};

} // namespace TqGame::AOT::Reddot
