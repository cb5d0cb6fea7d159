#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::Scene
{

/// Keeps the loaded scenes.
class SceneManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::Scene
