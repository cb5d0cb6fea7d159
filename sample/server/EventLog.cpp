/*
 * Receives the game's signed event records over HTTP and hands them out again as JSON. A posted
 * body is split, its MD5 signature checked against the key from config.ini, its content decoded
 * from Base64 and parsed, and the record stored in a journal under a mutex. A read of the events
 * takes the stored records out. A further handler returns a fixed location answer.
 */
#include "engine/core/Text.h"
#include "engine/io/Digest.h"
#include "engine/io/File.h"
#include "sample/server/Services.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Sample
{
namespace
{

using Json = nlohmann::ordered_json;

constexpr std::string_view k_LogPath = "/logRecord";

/// The sign key that the game has from the same file.
std::string SignKey(const std::filesystem::path& folder)
{
    constexpr std::string_view k_Key = "m_LogSign=";
    const std::string configuration = Engine::File::ReadText(folder / "sample/config.ini");
    for (const std::string_view line : Engine::Split(configuration, '\n'))
    {
        if (line.starts_with(k_Key))
            return std::string(Engine::Trim(line.substr(k_Key.size())));
    }
    // Thrown while the handlers are being set up, since the key is read once there and not for
    // each request; a later change of config.ini goes unseen.
    throw std::runtime_error("The configuration has no sign key for the event log.");
}

/// Standard Base64 with its filling. Nothing on any other text.
std::optional<std::string> FromBase64(std::string_view text)
{
    constexpr std::string_view k_Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Padding characters count as zero bits, and the bytes they stood for are cut off at the end.
    // "TWE=" gives 19, 22, 4 and 0, which make the bytes 4D 61 00; one is dropped and "Ma"
    // remains.
    const std::size_t filling = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::string bytes;
    std::uint32_t group = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const std::size_t value = at >= text.size() - filling ? 0 : k_Alphabet.find(text[at]);
        if (value == std::string_view::npos)
            return std::nullopt;
        // Never reset: bits of earlier groups move above the low 24, and the casts to char below
        // ignore them.
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (at % 4 == 3)
        {
            for (const int shift : {16, 8, 0})
                bytes += static_cast<char>(group >> shift);
        }
    }
    bytes.resize(bytes.size() - filling);
    return bytes;
}

struct Journal
{
    std::mutex Mutex;
    Json Records = Json::array();
};

/// "content=...&sign=...&type=...", whose parts are not URL-encoded: Base64 has no '&'.
int Take(std::string_view body, const std::string& key, Journal& journal)
{
    const std::vector<std::string_view> parts = Engine::Split(body, '&');
    if (parts.size() != 3 || !parts[0].starts_with("content=") || !parts[1].starts_with("sign=") ||
        !parts[2].starts_with("type="))
        return 400;
    const std::string_view content = parts[0].substr(std::strlen("content="));
    // The signature is over the content as sent, still in Base64, followed by the key. A mismatch
    // gives 403, a malformed body 400.
    const std::string sign =
        Engine::Digest::Of(Engine::DigestKind::Md5, Engine::AsBytes(std::string(content) + key)).ToHex();
    if (parts[1].substr(std::strlen("sign=")) != sign)
        return 403;

    const std::optional<std::string> text = FromBase64(content);
    const std::optional<int> type = Engine::ParseNumber<int>(parts[2].substr(std::strlen("type=")));
    // With exceptions turned off, bad JSON yields a discarded value, which is no object and so
    // ends in the same 400 as undecodable text.
    Json record = text ? Json::parse(*text, nullptr, false) : Json();
    if (!type || !record.is_object())
        return 400;
    // Replaces a field of that name in the sent record.
    record["@type"] = *type;
    const std::scoped_lock lock(journal.Mutex);
    journal.Records.push_back(std::move(record));
    return 200;
}

} // namespace

void AddEventLog(const Site& site)
{
    const auto journal = std::make_shared<Journal>();
    const std::string key = SignKey(site.Folder);

    // The game posts its form as "multipart/form-data" without a boundary, which the server would refuse before any
    // handler saw it. The request belongs to the server until it is answered, so the header can go here.
    site.Http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        if (request.path == k_LogPath && request.get_header_value("Content-Type").starts_with("multipart/form-data"))
            const_cast<httplib::Request&>(request).headers.erase("Content-Type");
        return httplib::Server::HandlerResponse::Unhandled;
    });

    site.Http.Post(std::string(k_LogPath),
                   [key, journal](const httplib::Request& request, httplib::Response& response) {
                       response.status = Take(request.body, key, *journal);
                   });

    site.Http.Get("/events", [journal](const httplib::Request&, httplib::Response& response) {
        const std::scoped_lock lock(journal->Mutex);
        response.set_content(std::exchange(journal->Records, Json::array()).dump(), "application/json");
    });

    site.Http.Get("/json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"success","country":"Loopback","city":"Localhost"})", "application/json");
    });
}

} // namespace Sample
