#pragma once

#include <pthread.h>
#include <signal.h>

#include <ctime>

namespace Testing
{

/// Tells whether SIGPIPE was set to be ignored, even for a moment, between the watch's making and Changed. A Java
/// virtual machine in the process checks its handlers every few milliseconds and reports one that was changed, so a
/// change that is undone at once must count, and a look at the handler now and then can miss that. The system does not:
/// setting a signal to be ignored discards it wherever it is pending, on any thread. So the watch keeps a SIGPIPE
/// pending on its own thread, blocked there, and looks whether it is still there. Made and asked on one thread, with
/// a handler in place: one set to ignore again while ignored changes nothing, yet would count. Watches do not nest.
class PipeHandlerWatch
{
public:
    PipeHandlerWatch()
    {
        pthread_sigmask(SIG_BLOCK, &Pipe(), &m_Mask);
        pthread_kill(pthread_self(), SIGPIPE); // to this thread only, where it waits
    }
    ~PipeHandlerWatch() { End(); }
    PipeHandlerWatch(const PipeHandlerWatch&) = delete;
    PipeHandlerWatch& operator=(const PipeHandlerWatch&) = delete;

    /// Ends the watch, and says whether the signal was set to be ignored meanwhile.
    [[nodiscard]] bool Changed()
    {
        End();
        return m_Changed;
    }

    [[nodiscard]] static struct sigaction Current()
    {
        struct sigaction now = {};
        sigaction(SIGPIPE, nullptr, &now);
        return now;
    }

private:
    void End()
    {
        if (!m_Watching)
            return;
        m_Watching = false;

        sigset_t pending;
        sigpending(&pending);
        m_Changed = sigismember(&pending, SIGPIPE) != 1;
        const timespec now = {};
        sigtimedwait(&Pipe(), nullptr, &now); // taken here, so that the handler never sees it
        pthread_sigmask(SIG_SETMASK, &m_Mask, nullptr);
    }

    static const sigset_t& Pipe()
    {
        static const sigset_t s_Pipe = [] {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            return pipe;
        }();
        return s_Pipe;
    }

    sigset_t m_Mask; ///< This thread's, before the watch.
    bool m_Watching = true;
    bool m_Changed = false;
};

} // namespace Testing
