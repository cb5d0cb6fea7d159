#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Sample
{

/// Another program, whose input and output are a socket to this one. Its input ends when this one does, however.
class Process
{
public:
    explicit Process(std::vector<std::string> command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { Finish(); }

    /// Without its line break. An IOException when the output ends first.
    [[nodiscard]] std::string ReadLine() const;

    /// Ends its input and waits for it. True when it succeeded.
    bool Finish();

private:
    pid_t m_Id = 0;
    int m_Socket = -1;
};

} // namespace Sample
