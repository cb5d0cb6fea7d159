#pragma once

namespace Engine::Http
{

/// The library's multi handle, which carries every transfer of the thread that drives them. It sets the library up
/// before the first one is made, and its end leaves SIGPIPE's handler as it was, also when no transfer was ever added
/// to it: a Java virtual machine in the process reports any change to that handler, even one undone at once.
class MultiHandle
{
public:
    MultiHandle();
    ~MultiHandle();
    MultiHandle(const MultiHandle&) = delete;
    MultiHandle& operator=(const MultiHandle&) = delete;

    /// The library's own handle, which only the code that wraps the library looks into.
    [[nodiscard]] void* Native() const { return m_Native; }

private:
    void* m_Native;
};

} // namespace Engine::Http
