#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

/// The players that have logged in. A token's opaque part is a fresh secret, which the game service checks. Any thread.
class Accounts
{
public:
    struct Player
    {
        std::int64_t Id = 0;
        std::string Account;
        std::int64_t Session = 0; ///< Each login begins another, whose requests and messages are counted afresh.
    };

    /// Gives the account of `account` a new token for the game service at that port, and returns the token.
    [[nodiscard]] std::string Issue(const std::string& account, int port);

    /// The player whose token this is.
    [[nodiscard]] std::optional<Player> Find(std::string_view token) const;

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, std::int64_t> m_Ids;           ///< By account.
    std::map<std::string, Player, std::less<>> m_Tokens; ///< By the opaque part.
};

/// The game service on a loopback TCP port: it verifies tokens, answers the messages of Game.proto, and mirrors the
/// client's request numbers so that a reconnect drops exactly what was executed.
class GameService
{
public:
    explicit GameService(const Accounts& accounts);
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;
    ~GameService();

    [[nodiscard]] int Port() const;

    /// Cuts every connection as a failing network would, and returns once they are closed.
    void DropConnections();

    /// What it did since the last call, one line each, such as "light 10001 #0 post 3".
    [[nodiscard]] std::string TakeJournal();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

/// /login, /notice, /logins (the last login's form) and, for the tour, /game/drop and /game/journal.
void AddLogin(const Site& site, Accounts& accounts, GameService& game);

/// /logRecord, which takes signed records of the event log and answers 403 to a wrong sign; /events, the records
/// taken since the last call; and /json, the geolocation service.
void AddEventLog(const Site& site);

} // namespace Sample
