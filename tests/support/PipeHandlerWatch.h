#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

namespace Testing
{

/// Watches SIGPIPE's handler from a thread of its own, from its making until Stop. A Java virtual machine in the
/// process checks its handlers every few milliseconds and reports one that was changed even for a moment, so a change
/// that is undone at once still counts here.
class PipeHandlerWatch
{
public:
    PipeHandlerWatch() : m_Watched(Current().sa_handler), m_Thread([this] { Watch(); }) {}
    ~PipeHandlerWatch() { Stop(); }
    PipeHandlerWatch(const PipeHandlerWatch&) = delete;
    PipeHandlerWatch& operator=(const PipeHandlerWatch&) = delete;

    /// Ends the watch, and says how often the handler was found to be another.
    int Stop()
    {
        m_Done = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_Changes;
    }

    [[nodiscard]] static struct sigaction Current()
    {
        struct sigaction now = {};
        sigaction(SIGPIPE, nullptr, &now);
        return now;
    }

private:
    void Watch()
    {
        while (!m_Done)
            m_Changes += Current().sa_handler != m_Watched;
    }

    sighandler_t m_Watched;
    std::atomic<bool> m_Done = false;
    std::atomic<int> m_Changes = 0;
    std::jthread m_Thread; ///< Last, so that it starts once the rest is made.
};

} // namespace Testing
