#include "tests/support/WebServer.h"

#include "engine/core/Text.h"
#include "engine/io/File.h"

#include <httplib.h>
#include <signal.h>

#include <future>
#include <utility>

/// The HTTP library's server sets SIGPIPE to be ignored, for the whole process, whenever one is made. Once the Java
/// virtual machine has put its own handler there (one that ignores the signal too), -Xcheck:jni reports any change to
/// it in whatever test then runs, and it looks every few milliseconds: putting the handler back afterwards leaves a
/// window that a descheduled thread holds open. So the test programs take the process's `signal` themselves, and a
/// request to ignore SIGPIPE keeps a handler that is in place. Everything else behaves as the C library's does.
extern "C" sighandler_t signal(int number, sighandler_t handler) noexcept
{
    struct sigaction before = {};
    if (number == SIGPIPE && handler == SIG_IGN && sigaction(SIGPIPE, nullptr, &before) == 0 &&
        before.sa_handler != SIG_DFL)
        return before.sa_handler;

    struct sigaction wanted = {};
    wanted.sa_handler = handler;
    sigemptyset(&wanted.sa_mask);
    sigaddset(&wanted.sa_mask, number);
    wanted.sa_flags = SA_RESTART;
    return sigaction(number, &wanted, &before) == 0 ? before.sa_handler : SIG_ERR;
}

namespace Testing
{

struct WebServer::State
{

    /// Nothing when it is a file of the folder.
    std::optional<WebReply> Decide(const httplib::Request& raw)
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
        if (Folder.empty() || !std::filesystem::is_regular_file(Folder / raw.path.substr(1)))
            return WebReply{404, "<html>Not found</html>"};
        return std::nullopt;
    }

    static void Stream(const std::filesystem::path& path, httplib::Response& response)
    {
        const auto file = std::make_shared<Engine::File>(Engine::File::OpenRead(path));
        if (file->Size() == 0)
            return;
        response.set_content_provider(file->Size(), "application/octet-stream",
                                      [file](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          std::array<std::byte, 1 << 16> buffer;
                                          const std::string_view part = Engine::AsText(file->Read(buffer));
                                          return !part.empty() && sink.write(part.data(), part.size());
                                      });
    }

    void Serve(const httplib::Request& request, httplib::Response& response)
    {
        const std::optional<WebReply> answer = Decide(request);
        if (!answer)
            return Stream(Folder / request.path.substr(1), response);

        const WebReply& reply = *answer;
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
