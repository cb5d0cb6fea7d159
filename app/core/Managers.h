#pragma once

// Every manager by name only, so that reaching one does not mean compiling all of them.

// clang-format off
namespace TqGame::AOT
{
class EventManager;
class HotfixManager;
class ConfigManager;
namespace Asset { class AssetManager; }
namespace Audio { class AudioManager; }
namespace Scene { class SceneManager; }
namespace SDK { class SDKManager; }
namespace Update { class UpdateManager; }
namespace Condition { class ConditionManager; }
namespace Debugger { class DebugManager; }
namespace Flow { class FlowManager; }
namespace TqTime { class TimeManager; }
namespace TqCamera { class CameraManager; }
namespace Reddot { class ReddotManager; }
namespace DB { class DatabaseManager; }
namespace Net { class NetworkManager; }
namespace UI { class UIManager; }
namespace Pool { class PoolManager; }
} // namespace TqGame::AOT
// clang-format on
