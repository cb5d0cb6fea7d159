#pragma once

#include "engine/core/Exception.h"
#include "engine/io/File.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

/// What every fuzz target shares: its input as the project's types, and the one kind of failure that is allowed.
namespace Fuzz
{

[[nodiscard]] inline std::span<const std::byte> Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const std::byte*>(data), size};
}

[[nodiscard]] inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// A file that lives only in memory, for readers that take a path. It has no name in any folder, so nothing can be
/// planted in its place and nothing is left behind; it goes with the process.
class MemoryFile
{
public:
    MemoryFile() : m_Descriptor(memfd_create("fuzz-input", MFD_CLOEXEC))
    {
        if (m_Descriptor < 0)
            throw std::system_error(errno, std::generic_category(), "memfd_create");
        m_Path = "/proc/self/fd/" + std::to_string(m_Descriptor);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(m_Descriptor); }

    /// Replaces what the file holds with `bytes`, and returns the path that opens it.
    [[nodiscard]] const std::filesystem::path& Hold(std::span<const std::byte> bytes)
    {
        Engine::File::Create(m_Path).Write(bytes);
        return m_Path;
    }

private:
    int m_Descriptor;
    std::filesystem::path m_Path; ///< Opens the same file afresh, with its own position.
};

/// Runs `parse` on one input. A typed exception is the sound answer to bad input; anything else escapes, and so does
/// every crash, leak and undefined behaviour that the sanitizers see.
template <typename Parse>
int Run(Parse&& parse)
{
    try
    {
        parse();
    }
    catch (const Engine::Exception&)
    {
    }
    return 0;
}

} // namespace Fuzz
