/*
 * Runs the game's TCP side on a loopback port: it verifies players, answers their requests and
 * replays what a lost connection missed. One thread accepts, and each connection has a thread that
 * cuts the incoming bytes into frames, passes them to Answer and writes the result back. Sessions
 * outlive connections, so a client that verifies again with the same token goes on where it was.
 * One mutex guards the sessions, the shared count and the journal; another guards the set of open
 * connections. Threads wake from poll at short intervals to look for a stop or a drop.
 */
#include "engine/core/Format.h"
#include "sample/server/Frames.h"
#include "sample/server/Game.pb.h"
#include "sample/server/Services.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <set>
#include <thread>
#include <vector>

namespace Sample
{
namespace
{

using namespace Wire;
using Engine::Format;

constexpr int k_PollMilliseconds = 50;
constexpr std::int32_t k_Verified = 1;
constexpr std::int32_t k_Refused = 0;
constexpr char k_Protobuf = 1;

/// What the service keeps of a player's session across connections.
struct Player
{
    std::int64_t Id = 0;
    std::string Commander;

    // The client numbers its requests but does not send the numbers, so they are mirrored here.
    std::int64_t Answered = 1;        ///< At the last verification; a new player's first answer is 0.
    std::optional<std::int64_t> Last; ///< Of the last request that arrived since then.
    // After requests 0, 1 and 2 a verification answers 2: resent requests then count from 3, and
    // those after the time frame from 2.
    std::int64_t NextNew = 0;
    std::int64_t NextResent = 0;
    bool Resending = false; ///< Until the connection's first time frame, requests are the kept ones sent again.

    // An entry's index is the number of messages before it, which is what the client states as
    // received. Only appended to: removing an entry would shift the replay.
    std::vector<std::string> Sent; ///< Every game message, so that a new connection can replay what was missed.
    std::int64_t Heartbeats = 0;
};

std::int64_t Now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Listen()
{
    // Non-blocking, because a client can vanish between poll and accept, and a blocking accept
    // would then hold up the stop.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, SOMAXCONN) != 0)
        throw std::runtime_error("The game service cannot listen on loopback.");
    return listener;
}

int PortOf(int socket)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

} // namespace

struct GameService::State
{
    explicit State(const Accounts& accounts) : Players(accounts) {}

    void Accept(const std::stop_token& stop);
    void Serve(const std::stop_token& stop, int connection);

    /// The answers to one frame, or nothing when the connection must end.
    std::optional<std::string> Answer(std::int64_t& session, std::string_view frame);
    std::optional<std::string> Verify(std::int64_t& session, Reader body);
    std::optional<std::string> Execute(Player& player, Reader body);
    std::string Send(Player& player, std::int64_t requestAck, const google::protobuf::MessageLite& message);
    void Note(const std::string& line);

    const Accounts& Players;
    const int Listener = Listen();
    std::atomic<int> Drops = 0;
    std::mutex LiveMutex;
    std::condition_variable Closed;
    std::multiset<int> Live; ///< The drop count at the start of each open connection.

    // Guards the fields below it up to the journal. Answer holds it while Verify, Execute, Send
    // and Note run, so these must not lock it themselves.
    std::mutex Mutex;
    std::map<std::int64_t, Player> BySession;
    std::int32_t Burning = 0;
    std::string Journal;

    struct Connection
    {
        // Declared before the thread, so it is destroyed after the thread has been joined; the
        // thread's last act is to set it.
        std::atomic<bool> Ended = false;
        std::jthread Thread;
    };
    std::list<Connection> Connections; ///< Touched only by the thread that accepts, and at the end.
    std::jthread Acceptor;
};

GameService::GameService(const Accounts& accounts) : m_State(std::make_unique<State>(accounts))
{
    m_State->Acceptor = std::jthread([state = m_State.get()](const std::stop_token& stop) { state->Accept(stop); });
}

GameService::~GameService()
{
    // The acceptor goes first: assigning an empty thread asks it to stop and joins it, after which
    // nothing else touches the list. Clearing the list joins the connection threads, and then the
    // listener can be closed.
    m_State->Acceptor = {};
    m_State->Connections.clear();
    close(m_State->Listener);
}

int GameService::Port() const
{
    return PortOf(m_State->Listener);
}

void GameService::DropConnections()
{
    const int drops = ++m_State->Drops;
    std::unique_lock lock(m_State->LiveMutex);
    // Connections opened before the call carry a lower count. With Live at {0, 0} and drops at 1,
    // the wait ends when both zeros are gone, even if a new connection has added a 1.
    m_State->Closed.wait(lock, [&] { return m_State->Live.empty() || *m_State->Live.begin() == drops; });
}

std::string GameService::TakeJournal()
{
    const std::scoped_lock lock(m_State->Mutex);
    return std::exchange(m_State->Journal, {});
}

void GameService::State::Accept(const std::stop_token& stop)
{
    while (!stop.stop_requested())
    {
        pollfd request{.fd = Listener, .events = POLLIN, .revents = 0};
        if (poll(&request, 1, k_PollMilliseconds) <= 0)
            continue;
        const int connection = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const int on = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::erase_if(Connections, [](const Connection& ended) { return ended.Ended.load(); });
        // A list keeps its elements in place, so the reference that the thread holds stays good
        // while others come and go.
        Connection& served = Connections.emplace_back();
        served.Thread = std::jthread([this, connection, &served](const std::stop_token& ends) {
            Serve(ends, connection);
            served.Ended = true;
        });
    }
    // All are asked to stop before any is joined, so their waits run side by side.
    for (Connection& connection : Connections)
        connection.Thread.request_stop();
}

void GameService::State::Serve(const std::stop_token& stop, int connection)
{
    const int drops = Drops;
    {
        const std::scoped_lock lock(LiveMutex);
        Live.insert(drops);
    }
    Splitter frames;
    // Login counts sessions from 1, so 0 finds no player until Verify sets it.
    std::int64_t session = 0;
    std::array<char, 16384> buffer{};
    bool open = true;
    while (open && !stop.stop_requested() && Drops == drops)
    {
        pollfd request{.fd = connection, .events = POLLIN, .revents = 0};
        // Drops is read again after the wait, so bytes that arrive together with a drop are left
        // unread.
        if (poll(&request, 1, k_PollMilliseconds) <= 0 || Drops != drops)
            continue;
        const ssize_t count = recv(connection, buffer.data(), buffer.size(), 0);
        open = count > 0;
        frames.Add(std::string_view(buffer.data(), std::max<ssize_t>(count, 0)));
        while (open)
        {
            const std::optional<std::string> frame = frames.Next();
            if (!frame)
                break;
            const std::optional<std::string> answer = Answer(session, *frame);
            // An empty answer sends 0 bytes, which matches its size, and keeps the connection; no
            // answer or a short write ends it.
            open = answer && send(connection, answer->data(), answer->size(), MSG_NOSIGNAL) == std::ssize(*answer);
        }
        open = open && !frames.Broken();
    }
    // An abortive close, so that the client sees its connection fail rather than end.
    const linger abort{1, 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(connection);
    const std::scoped_lock lock(LiveMutex);
    // Erasing by value would remove every connection with that count, so one entry is taken by
    // iterator. It comes after close, so a drop waiting for this entry returns only once the
    // socket is closed.
    Live.erase(Live.find(drops));
    Closed.notify_all();
}

std::optional<std::string> GameService::State::Answer(std::int64_t& session, std::string_view frame)
{
    // Splitter rejects a length of 0, so there is at least the type byte.
    Reader body(frame.substr(1));
    const std::scoped_lock lock(Mutex);
    if (frame.front() == k_Verify)
        return Verify(session, body);
    const auto player = BySession.find(session);
    if (player == BySession.end())
        return std::nullopt; // nothing but a verification before one has succeeded
    const std::int64_t playerId = player->second.Id;
    if (frame.front() == k_Message)
        return Execute(player->second, body);
    if (frame.front() == k_Heartbeat)
        return Frame(k_Heartbeat, BigEndian(playerId, 8) + BigEndian(++player->second.Heartbeats, 8));
    if (frame.front() == k_Time)
    {
        player->second.Resending = false;
        return Frame(k_Time, BigEndian(playerId, 8) + BigEndian(Now(), 8));
    }
    Note(Format("unknown frame {0} from {1}", static_cast<int>(frame.front()), playerId));
    return std::nullopt;
}

std::optional<std::string> GameService::State::Verify(std::int64_t& session, Reader body)
{
    const bool intact = TakeChecksum(body);
    const std::optional<std::uint64_t> received = body.Number(8);
    const std::optional<Accounts::Player> account = intact && received ? Players.Find(body.Rest()) : std::nullopt;
    if (!account)
    {
        Note("refused a token");
        // A refusal is still an answer: the connection stays open and may try another token.
        return Frame(k_VerifyAnswer, Checked(BigEndian(0, 8) + BigEndian(0, 8) + BigEndian(k_Refused, 4)));
    }

    session = account->Session;
    Player& player = BySession[session];
    player.Id = account->Id;
    player.Commander = std::to_string(player.Id);
    // The last request that arrived, or one below the last answer, which drops nothing that never came.
    const std::int64_t answer = player.Last.value_or(player.Answered - 1);
    player.Answered = answer;
    player.Last.reset();
    player.NextNew = answer;
    player.NextResent = answer + 1;
    player.Resending = true;
    Note(Format("verify {0} ack {1} received {2}", player.Id, answer, *received));

    std::string answers =
        Frame(k_VerifyAnswer, Checked(BigEndian(answer, 8) + BigEndian(player.Id, 8) + BigEndian(k_Verified, 4)));
    // With 5 messages sent and 3 received, indices 3 and 4 go out again, then the new report as
    // index 5. A stated count above the size replays nothing.
    for (std::size_t index = std::min<std::uint64_t>(*received, player.Sent.size()); index < player.Sent.size();
         ++index)
        answers += player.Sent[index];
    C2Game::BorderReport report;
    report.set_burning(Burning);
    report.set_commander(player.Commander);
    return answers + Send(player, answer, report);
}

std::optional<std::string> GameService::State::Execute(Player& player, Reader body)
{
    const bool intact = TakeChecksum(body);
    const auto pid = body.Number(8);
    body.Number(8); // the messages that the client has received, which only a verification needs
    body.Number(1);
    const auto length = body.Number(4);
    const auto id = body.Number(4);
    const std::string_view content = body.Rest();
    // A field that was cut off is empty and so unequal to the expected value; id has no such
    // comparison and is tested by itself.
    if (!intact || !id || pid != static_cast<std::uint64_t>(player.Id) || length != content.size())
    {
        Note(Format("a broken game message from {0}", player.Id));
        return std::nullopt;
    }

    // Counted before the message is recognised, so an unknown one uses up a number too.
    const std::int64_t number = player.Resending ? player.NextResent++ : player.NextNew++;
    player.Last = number;
    C2Game::LightRequest light;
    if (static_cast<std::int32_t>(*id) != MessageId(light.GetTypeName()) ||
        !light.ParseFromArray(content.data(), static_cast<int>(content.size())))
    {
        Note(Format("an unknown message {0} from {1}", static_cast<std::int32_t>(*id), player.Id));
        return std::string();
    }

    C2Game::LightReply reply;
    reply.set_post(light.post());
    reply.set_burning(++Burning);
    Note(Format("light {0} #{1} post {2}", player.Id, number, light.post()));
    return Send(player, number, reply);
}

std::string GameService::State::Send(Player& player, std::int64_t requestAck,
                                     const google::protobuf::MessageLite& message)
{
    const std::string fields = BigEndian(player.Id, 8) + BigEndian(requestAck, 8) + k_Protobuf +
                               BigEndian(static_cast<std::uint32_t>(MessageId(message.GetTypeName())), 4) +
                               message.SerializeAsString();
    // Kept before anything is written to the socket, so a message lost with its connection can be
    // replayed.
    return player.Sent.emplace_back(Frame(k_Message, Checked(fields)));
}

void GameService::State::Note(const std::string& line)
{
    Journal += line + '\n';
}

} // namespace Sample
