/*
 * Reads and writes ZIP archives through libzip. The reader opens an archive, finds entries by name
 * or index and streams their bytes to a callback. The writer only collects entries in AddFile, and
 * Finish does the compressing and writing. Both hold the archive with zip_discard as deleter, so
 * dropping either object writes nothing.
 */
#include "engine/io/Zip.h"

#include "engine/core/Format.h"

#include <zip.h>

#include <ctime>

namespace Engine
{
namespace
{

constexpr std::size_t k_BufferSize = 4096;

std::string ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied before zip_error_fini, which may free the text.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

/// The library deletes an archive without entries instead of writing it. Such an archive is its end record alone.
void WriteEmptyArchive(const std::filesystem::path& path)
{
    constexpr std::array<std::uint8_t, 22> k_EndRecord = {'P', 'K', 5, 6};
    File::WriteAtomically(path, std::as_bytes(std::span(k_EndRecord)));
}

} // namespace

ZipReader::ZipReader(const std::filesystem::path& path) : m_Path(path), m_Archive(nullptr, zip_discard)
{
    int error = 0;
    // When opening fails there is no archive to ask for the reason, so it comes through the error
    // code.
    m_Archive.reset(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!m_Archive)
        Fail(ErrorText(error));
}

std::size_t ZipReader::EntryCount() const
{
    return static_cast<std::size_t>(zip_get_num_entries(m_Archive.get(), 0));
}

std::string ZipReader::EntryName(std::size_t index) const
{
    const char* name = zip_get_name(m_Archive.get(), index, 0);
    if (name == nullptr)
        Fail(zip_strerror(m_Archive.get()));
    return name;
}

std::optional<std::size_t> ZipReader::Find(const std::string& name) const
{
    const zip_int64_t index = zip_name_locate(m_Archive.get(), name.c_str(), 0);
    return index < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(index));
}

void ZipReader::Read(std::size_t index, const Action<std::span<const std::byte>>& consume) const
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(m_Archive.get(), index, 0),
                                                                  zip_fclose);
    if (!entry)
        Fail(zip_strerror(m_Archive.get()));

    std::array<std::byte, k_BufferSize> buffer;
    // A count of 0 is the end and ends the loop, a negative one is an error. Damage may show only
    // at a later read, so `consume` can have received parts before the exception.
    while (const zip_int64_t count = zip_fread(entry.get(), buffer.data(), buffer.size()))
    {
        if (count < 0)
            Fail(zip_file_strerror(entry.get()));
        consume(std::span(buffer).first(static_cast<std::size_t>(count)));
    }
}

void ZipReader::Fail(std::string_view reason) const
{
    throw InvalidDataException(Format("Cannot read the archive '{0}': {1}.", m_Path.string(), reason));
}

ZipWriter::ZipWriter(const std::filesystem::path& path, int level)
    : m_Path(path), m_Level(level), m_Archive(nullptr, zip_discard)
{
    int error = 0;
    // ZIP_TRUNCATE makes libzip ignore what an existing archive holds, so the new one starts
    // without entries.
    m_Archive.reset(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!m_Archive)
        Fail(ErrorText(error));
}

void ZipWriter::AddFile(const std::string& name, const std::filesystem::path& file)
{
    zip* archive = &Deref(m_Archive, "archive");
    // Start 0 and length -1 take in the whole file.
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    const zip_int64_t added = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
    if (added < 0)
    {
        // Adding passes the source to the archive only on success. After a failure it is still
        // ours to free.
        zip_source_free(source);
        Fail(zip_strerror(archive));
    }

    const auto index = static_cast<zip_uint64_t>(added);
    // Level 0 must choose the stored method explicitly, because libzip reads 0 with Deflate as its
    // default level.
    const zip_int32_t method = m_Level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive, index, method, static_cast<zip_uint32_t>(m_Level)) != 0 ||
        zip_file_set_mtime(archive, index, std::time(nullptr), 0) != 0)
        Fail(zip_strerror(archive));
}

void ZipWriter::Finish()
{
    zip* archive = &Deref(m_Archive, "archive");
    if (zip_get_num_entries(archive, 0) == 0)
    {
        m_Archive.reset();
        WriteEmptyArchive(m_Path);
        return;
    }
    // A failed close leaves the archive allocated, so m_Archive keeps it and discards it later.
    if (zip_close(archive) != 0)
        Fail(zip_strerror(archive));
    std::ignore = m_Archive.release(); // closing has freed it
}

void ZipWriter::Fail(std::string_view reason) const
{
    throw IOException(Format("Cannot write the archive '{0}': {1}.", m_Path.string(), reason));
}

} // namespace Engine
