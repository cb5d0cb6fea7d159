#pragma once

#include "app/core/ManagerBase.h"

namespace TqGame::AOT::TqCamera
{

/// Knows the main camera and the interface's.
class CameraManager final : public ManagerBase
{
};

} // namespace TqGame::AOT::TqCamera
