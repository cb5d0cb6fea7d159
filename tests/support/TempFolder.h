#pragma once

#include "engine/core/Text.h"
#include "engine/io/File.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Testing
{

/// A fresh folder that is deleted with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "tqgame-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), pattern);
        m_Path = pattern;
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(std::string_view name) const { return m_Path / name; }

    /// Makes the folders on the way, and returns the file's path.
    std::filesystem::path Write(std::string_view name, std::string_view content) const
    {
        Engine::File::WriteAtomically(m_Path / name, Engine::AsBytes(content));
        return m_Path / name;
    }

    [[nodiscard]] std::string Read(std::string_view name) const { return Engine::File::ReadText(m_Path / name); }

private:
    std::filesystem::path m_Path;
};

/// Makes a folder the temporary directory of the processes that start while it lives, and of this one. A death test's
/// child, which runs the fixture again in a process of its own, makes its folders in the temporary directory and ends
/// without removing them; made inside a folder of the parent's, they go when the parent removes that.
class TempDirectoryInside
{
public:
    explicit TempDirectoryInside(const std::filesystem::path& folder)
    {
        if (const char* old = std::getenv("TMPDIR"))
            m_Old = old;
        setenv("TMPDIR", folder.c_str(), 1);
    }

    TempDirectoryInside(const TempDirectoryInside&) = delete;
    TempDirectoryInside& operator=(const TempDirectoryInside&) = delete;

    ~TempDirectoryInside() { m_Old ? setenv("TMPDIR", m_Old->c_str(), 1) : unsetenv("TMPDIR"); }

private:
    std::optional<std::string> m_Old;
};

} // namespace Testing
