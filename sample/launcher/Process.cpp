/*
 * Runs another program over a socket pair: one end becomes the child's standard input and output,
 * the other stays here. The constructor leaves a child running or throws; ReadLine then takes its
 * output, and Finish, which the destructor also calls, ends and reaps it.
 */
#include "sample/launcher/Process.h"

#include "engine/core/Exception.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Sample
{

Process::Process(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw Engine::IOException("There is no socket for " + command.front());
    posix_spawn_file_actions_t wiring;
    posix_spawn_file_actions_init(&wiring);
    posix_spawn_file_actions_adddup2(&wiring, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&wiring, ends[1], STDOUT_FILENO);
    const int failure = posix_spawn(&m_Id, arguments.front(), &wiring, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&wiring);
    // While this copy stayed open, ReadLine would never see the output end.
    close(ends[1]);
    m_Socket = ends[0];
    if (failure != 0)
    {
        close(m_Socket);
        throw Engine::IOException("Cannot start " + command.front());
    }
}

std::string Process::ReadLine() const
{
    std::string line;
    // Single bytes, so that nothing after the line break is lost to the next call.
    for (char next = 0; TEMP_FAILURE_RETRY(read(m_Socket, &next, 1)) == 1; line += next)
    {
        if (next == '\n')
            return line;
    }
    throw Engine::IOException("The program ended without an answer.");
}

bool Process::Finish()
{
    if (m_Id == 0)
        return false;
    // Must precede the wait, as a child that reads until its input ends would not exit.
    shutdown(m_Socket, SHUT_WR);
    int status = -1;
    TEMP_FAILURE_RETRY(waitpid(m_Id, &status, 0));
    close(m_Socket);
    m_Id = 0;
    return status == 0;
}

} // namespace Sample
