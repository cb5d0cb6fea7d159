/*
 * Handles the game's login over HTTP and issues the tokens that the game service later accepts. A
 * posted account name gets a player id and a fresh token, which Accounts keeps under its own
 * mutex; the client carries it to the game port, where Find turns it back into the player. The
 * other handlers return the last login form and a fixed notice, drop the game's connections and
 * hand out its journal. The accounts and the game are held by reference, so both must outlive the
 * server.
 */
#include "sample/server/Frames.h"
#include "sample/server/Services.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <random>

namespace Sample
{
namespace
{

using Json = nlohmann::ordered_json;

constexpr std::size_t k_SecretSize = 16;
constexpr std::size_t k_CountSize = 2;
constexpr std::int64_t k_FirstPlayer = 10001;
constexpr int k_Accepted = 1;
constexpr int k_Refused = 3;

std::string NewSecret()
{
    static std::mutex s_Mutex;
    static std::random_device s_Source;
    const std::scoped_lock lock(s_Mutex);
    std::string secret(k_SecretSize, '\0');
    for (char& byte : secret)
        byte = static_cast<char>(s_Source());
    return secret;
}

std::int64_t Milliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// The login form as the tour reads it back. The token stays out, as from any log.
Json Describe(const httplib::Request& request)
{
    Json form = Json::object();
    for (const auto& [key, value] : request.params)
    {
        if (key != "token")
            form[key] = value;
    }
    return form;
}

Json Notices()
{
    const Json list = {{"noticeList",
                        {{{"language", 0}, {"noticeTitle", "告示"}, {"noticeContext", "烽火台已修缮，守军候命。"}},
                         {{"language", 1}, {"noticeTitle", "Notice"}, {"noticeContext", "the beacons are mended."}}}}};
    // noticeInfo is JSON text inside the JSON, so its reader has to parse twice.
    return Json::array({{{"noticeType", 1}, {"noticeInfo", list.dump()}, {"noticeConfig", "{}"}}});
}

} // namespace

std::string Accounts::Issue(const std::string& account, int port)
{
    const std::string secret = NewSecret();
    const std::scoped_lock lock(m_Mutex);
    // An account seen before keeps its id, as try_emplace leaves an existing entry alone. New ones
    // get 10001, 10002 and so on.
    const std::int64_t id = m_Ids.try_emplace(account, k_FirstPlayer + std::ssize(m_Ids)).first->second;
    // The right side is evaluated first, so the first token gets session 1. A repeated login gets
    // a new session, and with it a new player state in the game service.
    const Player& player = m_Tokens[secret] = {id, account, std::ssize(m_Tokens) + 1};
    const Json record = {
        {"guid", id}, {"sessionId", player.Session}, {"host", "127.0.0.1"}, {"port", port}, {"result", 1}};
    // Bytes 00 10, the 16 bytes of the secret, then the record as JSON. Find reads only the first
    // 18 bytes.
    return Wire::BigEndian(k_SecretSize, k_CountSize) + secret + record.dump();
}

std::optional<Accounts::Player> Accounts::Find(std::string_view token) const
{
    if (token.size() < k_CountSize + k_SecretSize || token.substr(0, k_CountSize) != Wire::BigEndian(k_SecretSize, 2))
        return std::nullopt;
    const std::scoped_lock lock(m_Mutex);
    const auto found = m_Tokens.find(token.substr(k_CountSize, k_SecretSize));
    return found == m_Tokens.end() ? std::nullopt : std::optional(found->second);
}

void AddLogin(const Site& site, Accounts& accounts, GameService& game)
{
    struct Last
    {
        std::mutex Mutex;
        Json Form = Json::object();
    };
    const auto last = std::make_shared<Last>();

    site.Http.Post("/login", [&accounts, &game, last](const httplib::Request& request, httplib::Response& response) {
        {
            const std::scoped_lock lock(last->Mutex);
            last->Form = Describe(request);
        }
        const std::string account = request.get_param_value("token");
        if (account.empty())
        {
            response.set_content(Json({{"state", k_Refused}}).dump(), "application/json");
            return;
        }
        Json bytes = Json::array();
        // The bytes go out as signed numbers, whatever the platform's char is: 0xF0 becomes -16.
        for (const char byte : accounts.Issue(account, game.Port()))
            bytes.push_back(static_cast<signed char>(byte));
        const Json answer = {{"state", k_Accepted}, {"currentServerMillTimes", Milliseconds()}, {"token", bytes}};
        response.set_content(answer.dump(), "application/json");
    });

    site.Http.Get("/logins", [last](const httplib::Request&, httplib::Response& response) {
        const std::scoped_lock lock(last->Mutex);
        response.set_content(last->Form.dump(), "application/json");
    });

    site.Http.Post("/notice", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Notices().dump(), "application/json");
    });

    // Answers once the drop has waited for the connections to close.
    site.Http.Post("/game/drop", [&game](const httplib::Request&, httplib::Response&) { game.DropConnections(); });
    site.Http.Get("/game/journal", [&game](const httplib::Request&, httplib::Response& response) {
        response.set_content(game.TakeJournal(), "text/plain");
    });
}

} // namespace Sample
