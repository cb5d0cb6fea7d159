#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Net
{

/// Logs in, and owns the game server's client.
class NetworkManager final : public ManagerBase, public IUpdatableManager
{
public:
    void ConfigDebugMode(bool /*enable*/) {}

private:
    void Update() override {}
};

} // namespace TqGame::AOT::Net
