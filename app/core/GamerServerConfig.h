#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Text.h"

namespace Engine
{
class Field;
}

namespace TqGame::AOT
{

/// The endpoints of one game server.
struct ServerUrl
{
    void SetAsHttp();
    void SetAsHttps();
    void Read(const Engine::Field& field);

    std::string Name;
    std::string LoginUrl;
    std::string NoticeUrl;
    std::string LogUrl;
    std::string LogSign;
    std::string GMUrl;
};

/// The server table: { "defaultLogSign": ..., "allServers": [...] }. An entry without a sign key takes the default.
class GamerServerConfig final : public Engine::Asset
{
public:
    GamerServerConfig() : Asset(Engine::TypeOf<GamerServerConfig>()) {}

    [[nodiscard]] static std::shared_ptr<GamerServerConfig> Read(const Engine::Field& field);

    /// Of the first entry with exactly that login URL; empty when there is none.
    [[nodiscard]] std::string GetLogUrl(std::string_view loginUrl) const { return Entry(loginUrl).LogUrl; }
    [[nodiscard]] std::string GetLogSign(std::string_view loginUrl) const { return Entry(loginUrl).LogSign; }
    [[nodiscard]] std::string GetNoticeUrl(std::string_view loginUrl) const { return Entry(loginUrl).NoticeUrl; }
    [[nodiscard]] std::string GetGMUrl(std::string_view loginUrl) const { return Entry(loginUrl).GMUrl; }

    /// For tools: derives missing notice and log URLs from the login URL; changes the scheme of every URL.
    void AutoSetNoticeAndLog();
    void SetAsHttp();
    void SetAsHttps();

    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this + AllServers.size() * sizeof(ServerUrl); }

    std::vector<ServerUrl> AllServers;

private:
    [[nodiscard]] ServerUrl Entry(std::string_view loginUrl) const;
};

} // namespace TqGame::AOT

namespace Kestrane
{

struct ServerInfoItem
{
    ServerInfoItem(std::string loginURL, std::string serverName)
        : m_ServerName(std::move(serverName)), m_LoginURL(std::move(loginURL))
    {
    }

    std::string m_ServerName;
    std::string m_LoginURL;
};

namespace Config_Servers
{

/// The configuration's servers by name. A repeated name is an ArgumentException, every time it is asked.
[[nodiscard]] const Engine::StringMap<ServerInfoItem>& Dict_Servers();

/// For the configuration, as it is withdrawn.
void Forget();

} // namespace Config_Servers
} // namespace Kestrane
