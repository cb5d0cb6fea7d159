/*
 * Wraps a POSIX descriptor in an object that owns it and turns failed system calls into exceptions
 * naming the path. The constructor opens, moves hand the descriptor on, and the destructor closes
 * it. Whole-file helpers are built from the same Read, Write and Sync. ResolveInside stands apart
 * and only computes paths.
 */
#include "engine/io/File.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Engine
{
namespace
{

/// Throws for the failure that errno holds.
[[noreturn]] void FailOn(const std::filesystem::path& path, std::string_view verb)
{
    // Taken first, because building the message allocates and may change errno.
    const int error = errno;
    const std::string message =
        Format("Cannot {0} '{1}': {2}.", verb, path.string(), std::generic_category().message(error));
    if (error == ENOENT)
        throw FileNotFoundException(message);
    throw IOException(message);
}

} // namespace

File::File(const std::filesystem::path& path, int flags)
    : m_Path(path), m_Descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666))
{
    if (m_Descriptor < 0)
        Fail("open");
}

File File::OpenRead(const std::filesystem::path& path)
{
    return {path, O_RDONLY};
}

File File::Create(const std::filesystem::path& path)
{
    return {path, O_WRONLY | O_CREAT | O_TRUNC};
}

// The source is left with -1, which its destructor takes as nothing to close.
File::File(File&& other) noexcept : m_Path(std::move(other.m_Path)), m_Descriptor(std::exchange(other.m_Descriptor, -1))
{
}

// The parameter already owns the new file. After the swap it holds the old one and closes it on
// return.
File& File::operator=(File other) noexcept
{
    m_Path.swap(other.m_Path);
    std::swap(m_Descriptor, other.m_Descriptor);
    return *this;
}

File::~File()
{
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

std::span<std::byte> File::Read(std::span<std::byte> buffer)
{
    std::size_t filled = 0;
    // One read may return fewer bytes than asked for, so it is repeated until the buffer is full
    // or a count of 0 marks the end.
    while (filled < buffer.size())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_Descriptor, &buffer[filled], buffer.size() - filled));
        if (count < 0)
            Fail("read");
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    return buffer.first(filled);
}

void File::Write(std::span<const std::byte> bytes)
{
    while (!bytes.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_Descriptor, bytes.data(), bytes.size()));
        if (count < 0)
            Fail("write");
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

void File::Seek(std::uint64_t position)
{
    if (lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET) < 0)
        Fail("seek in");
}

std::uint64_t File::Size() const
{
    struct stat status = {};
    if (fstat(m_Descriptor, &status) != 0)
        Fail("measure");
    return static_cast<std::uint64_t>(status.st_size);
}

void File::Sync()
{
    if (fsync(m_Descriptor) != 0)
        Fail("sync");
}

Bytes File::ReadAll(const std::filesystem::path& path)
{
    File file = OpenRead(path);
    Bytes bytes(file.Size());
    // Trims the tail if the file shrank after it was measured. Bytes added since then are not
    // read.
    bytes.resize(file.Read(bytes).size());
    return bytes;
}

std::string File::ReadText(const std::filesystem::path& path)
{
    return std::string(AsText(ReadAll(path)));
}

void File::WriteAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes)
{
    std::error_code ignored; // a folder that cannot be made shows when the file is opened
    std::filesystem::create_directories(path.parent_path(), ignored);

    File draft = Create(path.string() + ".tmp");
    try
    {
        draft.Write(bytes);
        // The data must reach the disk before the rename does, or a crash could leave the final
        // name on incomplete content.
        draft.Sync();
        if (rename(draft.m_Path.c_str(), path.c_str()) != 0)
            draft.Fail("rename");
    }
    catch (const IOException&)
    {
        unlink(draft.m_Path.c_str());
        throw;
    }
}

std::filesystem::path File::SetAside(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path aside = path.string() + std::string(suffix);
    std::error_code unknown; // a name whose state cannot be known is tried, and the rename says why it fails
    // symlink_status does not follow links, so a dangling link also counts as a taken name. With
    // the suffix ".bad", "a.db" becomes "a.db.bad", then "a.db.bad.2".
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, unknown)); ++copy)
        aside = Format("{0}{1}.{2}", path.string(), suffix, copy);
    if (rename(path.c_str(), aside.c_str()) != 0)
        FailOn(path, "set aside");
    return aside;
}

void File::Fail(std::string_view verb) const
{
    FailOn(m_Path, verb);
}

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder, std::string_view name)
{
    // Normalising first leaves any climb at the front: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused.
    const auto relative = std::filesystem::path(ReplaceAll(name, "\\", "/")).lexically_normal();
    const bool climbsOut = !relative.empty() && *relative.begin() == "..";
    if (relative.is_absolute() || climbsOut || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    return folder / relative;
}

} // namespace Engine
