#pragma once

#include <string>

/// Where things lie on the hosts, for the configuration's channel and resource version.
namespace TqGame::AOT::AppUtility
{

[[nodiscard]] std::string GetAssetsRemoteURL(const std::string& root, const std::string& packageName);
[[nodiscard]] std::string GetAppConfigRemoteURL(const std::string& root);

/// The root of the tables, as ConfigManager::Load takes it.
[[nodiscard]] std::string GetConfigRemoteURL();

} // namespace TqGame::AOT::AppUtility
