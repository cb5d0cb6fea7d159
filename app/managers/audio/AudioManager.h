#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Audio
{

/// Plays the music, the interface's sounds and the scene's.
class AudioManager final : public ManagerBase, public IUpdatableManager
{
private:
    void Update() override {}
};

} // namespace TqGame::AOT::Audio
