#pragma once

#include <cstdint>

namespace TqGame::AOT
{

/// The steps of the boot, and the three other texts of the loading screen. The event log records the members' names.
enum class AppStep : std::int32_t
{
    PrepareInitialize,
    LoadingLocalConfig,
    LoadingRemoteConfig,
    LoadingAssetPackage,
    LoadingGameScene,
    CheckResVersion,
    LoadingAssets,
    LoadingGameScript,
    StaringGame,
    Completed,
    Error,
    NeedDownloadFiles,
    DownloadFilesTips
};

} // namespace TqGame::AOT
