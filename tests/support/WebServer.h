#pragma once

#include "engine/core/Delegate.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing
{

struct WebRequest
{
    std::string Method;
    std::string Path; ///< Without the query.
    std::string Body;
    std::map<std::string, std::string> Headers;
    std::map<std::string, std::string> Fields; ///< Of the query and of a form, decoded.
};

struct WebReply
{
    enum class Fault
    {
        None,
        Cut,  ///< The connection is closed halfway through the body.
        Stall ///< Half of the body is sent, and then nothing until the server ends.
    };

    int Status = 200;
    std::string Body;
    Fault Mishap = Fault::None;
};

/// A real HTTP server on a free loopback port. Whatever has no answer and is no file of its folder is status 404.
class WebServer
{
public:
    /// Called on the server's threads, one call at a time.
    using Handler = Engine::Delegate<WebReply(const WebRequest&)>;

    explicit WebServer(std::filesystem::path folder = {});
    ~WebServer();

    /// "http://127.0.0.1:port" and `path`.
    [[nodiscard]] std::string Url(const std::string& path = {}) const;

    /// A URL at which connections are refused.
    [[nodiscard]] static std::string DeadUrl() { return "http://127.0.0.1:1"; }

    /// Answers every path that ends in `ending`. The latest that fits wins.
    void Answer(std::string ending, Handler handler);
    void Answer(std::string ending, WebReply reply);
    void ForgetAnswers();

    /// The requests since the last call.
    [[nodiscard]] std::vector<WebRequest> TakeRequests();

    /// How many of those that were not taken yet have a path that ends so.
    [[nodiscard]] int CountRequests(const std::string& ending = {}) const;

private:
    struct State;

    std::unique_ptr<State> m_State;
};

} // namespace Testing
