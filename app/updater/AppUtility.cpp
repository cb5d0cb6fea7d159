#include "app/updater/AppUtility.h"

#include "app/core/AppConfig.h"
#include "app/managers/asset/AssetManager.h"
#include "app/managers/config/ConfigManager.h"

namespace TqGame::AOT::AppUtility
{

using Engine::Format;

std::string GetAssetsRemoteURL(const std::string& root, const std::string& packageName)
{
    return Format("{0}/{1}/{2}/{3}/{4}", root, AppConfig::Channel(), AppConfig::ResVersion(),
                  Asset::AssetManager::DefaultFolderName(), packageName);
}

std::string GetAppConfigRemoteURL(const std::string& root)
{
    return root + "/" + AppConfig::Channel() + "/" + AppConfig::ConfigFileName();
}

std::string GetConfigRemoteURL()
{
    return Format("{0}/{1}/{2}/{3}", AppConfig::RemoteConfigUrl(), AppConfig::Channel(), AppConfig::ResVersion(),
                  ConfigManager::DefaultFolderName());
}

} // namespace TqGame::AOT::AppUtility
