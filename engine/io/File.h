#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

using Bytes = std::vector<std::byte>;

/// An open file. Every failure is an IOException that names the path; a missing file a FileNotFoundException.
class File
{
public:
    [[nodiscard]] static File OpenRead(const std::filesystem::path& path);

    /// Makes the file, or empties the one that is there.
    [[nodiscard]] static File Create(const std::filesystem::path& path);

    File(File&& other) noexcept;
    File& operator=(File other) noexcept;
    ~File();

    /// Fills `buffer` unless the file ends first, and returns the part that was filled.
    [[nodiscard]] std::span<std::byte> Read(std::span<std::byte> buffer);
    void Write(std::span<const std::byte> bytes);
    void Seek(std::uint64_t position);
    [[nodiscard]] std::uint64_t Size() const;

    /// Returns when what was written would survive a power cut.
    void Sync();

    [[nodiscard]] static Bytes ReadAll(const std::filesystem::path& path);
    [[nodiscard]] static std::string ReadText(const std::filesystem::path& path);

    /// Replaces the file by write, sync and rename, so that a crash leaves the old content or the new. Makes the
    /// folders on the way.
    static void WriteAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

    /// Renames a file that cannot be used to `path` + `suffix`, beside itself, so that a new one can be begun and the
    /// old one is still there to be looked at. A name taken by an earlier copy is never replaced: the next free one of
    /// `suffix` + ".2", ".3" and so on is taken. Returns the new name.
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view suffix);

private:
    File(const std::filesystem::path& path, int flags);
    [[noreturn]] void Fail(std::string_view verb) const;

    std::filesystem::path m_Path;
    int m_Descriptor;
};

/// Where a name from outside lies under `folder`; nothing when it is rooted or climbs out. Backslashes count as
/// separators. Only the text is looked at, not the disk.
[[nodiscard]] std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                                 std::string_view name);

} // namespace Engine
