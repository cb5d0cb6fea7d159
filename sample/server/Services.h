#pragma once

#include <filesystem>
#include <string>

namespace httplib
{
class Server;
}

namespace Sample
{

/// What the services of the sample's one server share. Their handlers run on its threads.
struct Site
{
    httplib::Server& Http;
    std::string Url; ///< "http://127.0.0.1:port"
    std::filesystem::path Folder;
};

/// config.ini, the packages and the tables; and at /requests, the paths that were fetched since it was last asked.
void AddAssetHost(const Site& site);

} // namespace Sample
