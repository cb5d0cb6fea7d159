#include "tests/support/WebServer.h"

#include "engine/io/File.h"

#include <httplib.h>

#include <future>
#include <utility>

namespace Testing
{

struct WebServer::State
{
    WebReply Decide(const httplib::Request& raw)
    {
        const std::scoped_lock lock(Mutex);
        const WebRequest& request = Requests.emplace_back(WebRequest{raw.method,
                                                                     raw.path,
                                                                     raw.body,
                                                                     {raw.headers.begin(), raw.headers.end()},
                                                                     {raw.params.begin(), raw.params.end()}});
        for (auto answer = Answers.rbegin(); answer != Answers.rend(); ++answer)
        {
            if (raw.path.ends_with(answer->first))
                return answer->second(request);
        }
        const std::filesystem::path file = Folder / raw.path.substr(1);
        if (Folder.empty() || !std::filesystem::is_regular_file(file))
            return {404, "<html>Not found</html>"};
        return {200, Engine::File::ReadText(file)};
    }

    void Serve(const httplib::Request& request, httplib::Response& response)
    {
        const WebReply reply = Decide(request);
        response.status = reply.Status;
        if (reply.Mishap == WebReply::Fault::None)
            return response.set_content(reply.Body, "application/octet-stream");

        response.set_content_provider(reply.Body.size(), "application/octet-stream",
                                      [reply, ended = Ended](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write(reply.Body.data(), reply.Body.size() / 2);
                                          if (reply.Mishap == WebReply::Fault::Stall)
                                              ended.wait();
                                          return false;
                                      });
    }

    std::filesystem::path Folder;
    std::mutex Mutex;
    std::vector<std::pair<std::string, Handler>> Answers;
    std::vector<WebRequest> Requests;

    std::promise<void> Ending;
    std::shared_future<void> Ended = Ending.get_future();
    httplib::Server Server;
    int Port = 0;
    std::thread Thread;
};

WebServer::WebServer(std::filesystem::path folder) : m_State(std::make_unique<State>())
{
    constexpr std::size_t k_Threads = 16;
    httplib::Server& server = m_State->Server;
    m_State->Folder = std::move(folder);
    server.new_task_queue = [] { return new httplib::ThreadPool(k_Threads); };
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);
    const auto serve = [this](const auto& request, auto& response) { m_State->Serve(request, response); };
    server.Get(".*", serve).Post(".*", httplib::Server::Handler(serve));

    // The event log calls its plain bodies multipart, which the library would refuse.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        if (request.is_multipart_form_data())
            const_cast<httplib::Request&>(request).headers.erase("Content-Type");
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The library's backlog of five would make the sixth of several simultaneous connections wait for a second.
    int listener = -1;
    server.set_socket_options([&](int socket) { listener = socket; });
    m_State->Port = server.bind_to_any_port("127.0.0.1");
    listen(listener, SOMAXCONN);

    m_State->Thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
}

WebServer::~WebServer()
{
    m_State->Ending.set_value();
    m_State->Server.stop();
    m_State->Thread.join();
}

std::string WebServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_State->Port) + path;
}

void WebServer::Answer(std::string ending, Handler handler)
{
    const std::scoped_lock lock(m_State->Mutex);
    m_State->Answers.emplace_back(std::move(ending), std::move(handler));
}

void WebServer::Answer(std::string ending, WebReply reply)
{
    Answer(std::move(ending), [reply](const WebRequest&) { return reply; });
}

void WebServer::ForgetAnswers()
{
    const std::scoped_lock lock(m_State->Mutex);
    m_State->Answers.clear();
}

std::vector<WebRequest> WebServer::TakeRequests()
{
    const std::scoped_lock lock(m_State->Mutex);
    return std::exchange(m_State->Requests, {});
}

int WebServer::CountRequests(const std::string& ending) const
{
    const std::scoped_lock lock(m_State->Mutex);
    return static_cast<int>(
        std::ranges::count_if(m_State->Requests, [&](const WebRequest& one) { return one.Path.ends_with(ending); }));
}

} // namespace Testing
