/*
 * Reads the table of game servers and answers queries on it, by login URL or by name. Read fills a
 * GamerServerConfig from a field, and the getters find an entry through Entry. Dict_Servers turns
 * the current configuration's table into a map by name and keeps it until Forget is called, so a
 * changed configuration shows only after that.
 */
#include "app/core/GamerServerConfig.h"

#include "app/core/AppConfig.h"
#include "engine/assets/Field.h"

using namespace Engine;

namespace TqGame::AOT
{
namespace
{

void ChangeScheme(ServerUrl& server, std::string_view from, std::string_view to)
{
    // Replaces each occurrence in the four URLs, not just a leading one.
    for (std::string* url : {&server.LoginUrl, &server.NoticeUrl, &server.LogUrl, &server.GMUrl})
        *url = ReplaceAll(*url, from, to);
}

} // namespace

void ServerUrl::SetAsHttp()
{
    ChangeScheme(*this, "https://", "http://");
}

void ServerUrl::SetAsHttps()
{
    ChangeScheme(*this, "http://", "https://");
}

void ServerUrl::Read(const Field& field)
{
    field.Read("name", Name);
    field.Read("loginUrl", LoginUrl);
    field.Read("noticeUrl", NoticeUrl);
    field.Read("logUrl", LogUrl);
    field.Read("logSign", LogSign);
    field.Read("gmUrl", GMUrl);
}

std::shared_ptr<GamerServerConfig> GamerServerConfig::Read(const Field& field)
{
    const auto config = std::make_shared<GamerServerConfig>();
    const auto defaultLogSign = field.ValueOr<std::string>("defaultLogSign", "");
    // The default sign is in place before the entry is read, so the entry's own "logSign"
    // overrides it.
    for (const Field& entry : field["allServers"].Items())
        ReadValue(entry, config->AllServers.emplace_back(ServerUrl{.LogSign = defaultLogSign}));
    return config;
}

void GamerServerConfig::AutoSetNoticeAndLog()
{
    for (ServerUrl& server : AllServers)
    {
        // A path "/login" becomes "/notice", and "/logRecord" for the log. A "login" elsewhere in
        // the URL, such as in the host name, is replaced too. URLs that are already set are kept.
        if (server.NoticeUrl.empty())
            server.NoticeUrl = ReplaceAll(server.LoginUrl, "login", "notice");
        if (server.LogUrl.empty())
            server.LogUrl = ReplaceAll(server.LoginUrl, "login", "logRecord");
    }
}

void GamerServerConfig::SetAsHttp()
{
    std::ranges::for_each(AllServers, &ServerUrl::SetAsHttp);
}

void GamerServerConfig::SetAsHttps()
{
    std::ranges::for_each(AllServers, &ServerUrl::SetAsHttps);
}

ServerUrl GamerServerConfig::Entry(std::string_view loginUrl) const
{
    // The comparison is exact, scheme included, so after SetAsHttp an entry is found by its
    // changed URL.
    const auto found = std::ranges::find(AllServers, loginUrl, &ServerUrl::LoginUrl);
    return found == AllServers.end() ? ServerUrl() : *found;
}

} // namespace TqGame::AOT

namespace Kestrane::Config_Servers
{
namespace
{

StringMap<ServerInfoItem> mDict_Servers;

} // namespace

const StringMap<ServerInfoItem>& Dict_Servers()
{
    // An empty map stands for one not yet built, so a table without servers is gone through again
    // on each call.
    if (!mDict_Servers.empty())
        return mDict_Servers;

    // Built aside, so that a repeated name leaves the cache empty and the next call throws again.
    StringMap<ServerInfoItem> servers;
    for (const TqGame::AOT::ServerUrl& server : TqGame::AOT::AppConfig::ServerConfig().AllServers)
    {
        if (!servers.try_emplace(server.Name, server.LoginUrl, server.Name).second)
            throw ArgumentException(Format("Two servers are named '{0}'.", server.Name));
    }
    return mDict_Servers = std::move(servers);
}

void Forget()
{
    // The map that callers refer to lives on, but references to its items end here.
    mDict_Servers.clear();
}

} // namespace Kestrane::Config_Servers
