/*
 * Measures the network client against an echoing server in the same process: the delay of one
 * request, throughput at three frame sizes, and the processor share of an idle connection. The
 * benchmark's thread steps the runtime and the client in Frame, while a second thread accepts and
 * answers in Serve. Exchange joins the two by sending requests and running frames until the last
 * reply has been dispatched.
 */
#include "benchmarks/support/Allocations.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "net/client/Client.h"
#include "tests/net/Peer.h"
#include "tests/net/TestMessages.pb.h"

#include <ctime>

namespace
{

using namespace Engine;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Integer division gives 16,666,666 ns.
constexpr auto k_FrameTime = std::chrono::nanoseconds(1s) / 60;
// Subtracted from the wanted frame size to get the text length: 3072 leaves 3034, and 38 leaves an
// empty text. A smaller size would wrap around, as the type is unsigned.
constexpr std::size_t k_RequestHeader = 38;

/// A verified client, ticked at 60 frames a second, and a server that echoes its requests.
class Session
{
public:
    Session()
    {
        Log::SetFilter(LogType::Error);
        Client.Connect(m_Peer.Token(), 1'000'000'000);
        m_Server = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
        // Returns only once a reply has come back, so the connection is up before anything is
        // timed.
        Exchange(1, 0);
    }

    void Frame()
    {
        m_Runtime.Step(1.0f / 60);
        Client.Update();
        // A late frame moves the schedule on instead of being caught up. If the last due time was
        // 0 and 50 ms have passed, the new one is 50 ms, not 16.7, and there is no sleep.
        m_Due = std::max(m_Due + k_FrameTime, Clock::now());
        std::this_thread::sleep_until(m_Due);
    }

    /// Returns when the last answer was dispatched.
    Clock::time_point Exchange(int count, std::size_t textSize)
    {
        C2Game::Ask ask;
        ask.set_text(std::string(textSize, 'x'));
        int left = count;
        Clock::time_point done;
        for (; count > 0; --count)
        {
            // The callback refers to locals of this function, so Exchange must not return before
            // the last reply. The plain counter relies on callbacks running inside Frame, on this
            // thread.
            Client.Request<C2Game::Reply>(ask, [&](C2Game::Reply*) {
                --left;
                done = Clock::now();
            });
        }
        while (left > 0)
            Frame();
        return done;
    }

private:
    void Serve(const std::stop_token& stop)
    {
        while (!stop.stop_requested())
        {
            m_Peer.Wait(100);
            m_Peer.TryAccept();
            while (const auto frame = m_Peer.TryReadFrame())
            {
                // The byte at offset 4 tells the kinds apart: 1 gets the verification answer, 3
                // gets its content back, and others are ignored.
                if ((*frame)[4] == 1)
                    m_Peer.Send(Testing::VerifyAnswer(0));
                else if ((*frame)[4] == 3)
                    m_Peer.Send(Testing::MessageFrame("Reply", Testing::ContentOf(*frame)));
            }
        }
    }

    // Members are destroyed in reverse order: first the client, then the server thread, which is
    // stopped and joined while the peer it uses still exists.
    Runtime m_Runtime;
    Testing::Peer m_Peer;
    std::jthread m_Server;
    Clock::time_point m_Due = Clock::now();

public:
    TqGame::Net::Client Client{nullptr};
};

void RoundTrip(benchmark::State& state)
{
    Session session;
    std::vector<double> times;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        // Uses the moment of dispatch, which leaves out the sleep at the end of that frame.
        times.push_back(Milliseconds(session.Exchange(1, 0) - start).count());
    }
    std::ranges::sort(times);
    // With 200 samples the median is at index 100 and the 99th percentile at 198.
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
}
BENCHMARK(RoundTrip)->Name("Net/RoundTrip")->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

void Throughput(benchmark::State& state)
{
    const auto frameSize = static_cast<std::size_t>(state.range(0));
    // Aims at about a megabyte per iteration: 38 bytes are capped at 1000 requests, 3072 give 325,
    // and 1 << 20 divides to 0 and is raised to 1.
    const int count = static_cast<int>(std::clamp<std::size_t>(1'000'000 / frameSize, 1, 1000));
    Session session;
    for (auto _ : state)
        session.Exchange(count, frameSize - k_RequestHeader);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * count * state.range(0));
}
BENCHMARK(Throughput)
    ->Name("Net/Throughput")
    ->Arg(38)
    ->Arg(3 << 10)
    ->Arg(1 << 20)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void Idle(benchmark::State& state)
{
    Session session;
    const Clock::time_point start = Clock::now();
    // std::clock counts the whole process, so the server thread is included. Both clocks also span
    // the 8 warm-up frames: 21 ms of work over 128 frames, about 2133 ms, is 1 percent.
    const std::clock_t startCpu = std::clock();
    Benchmarks::MeasureWarm(state, [&] { session.Frame(); });
    const double cpuMilliseconds = 1000.0 * static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC;
    state.counters["percent_of_a_core"] = 100 * cpuMilliseconds / Milliseconds(Clock::now() - start).count();
}
BENCHMARK(Idle)->Name("Net/Idle")->Iterations(120)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
