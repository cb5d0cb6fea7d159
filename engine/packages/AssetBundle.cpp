/*
 * Loads a bundle or a raw file into memory, checks all of it, and hands out views of its bytes. A
 * bundle comes through a FileStream, which hashes the stored bytes as it reads; the CRC is taken
 * on what Read returned, after a derived class's changes, and only then is the index read. The
 * async forms run the same functions as a job. Views point into the bundle's own buffer, so they
 * last only as long as the bundle.
 */
#include "engine/packages/AssetBundle.h"

#include "engine/core/Format.h"
#include "engine/io/BufferReader.h"
#include "engine/io/Digest.h"
#include "engine/io/Integrity.h"
#include "engine/jobs/Jobs.h"

#include <algorithm>
#include <array>

namespace Engine
{
namespace
{

// The result goes into a heap cell that the job co-owns, so the job has somewhere to write even if
// this coroutine is gone by then.
Task<AssetBundle::Shared> LoadOnPool(Delegate<AssetBundle::Shared()> load)
{
    const auto bundle = std::make_shared<AssetBundle::Shared>();
    const Task<> work = Jobs::Run([bundle, load] { *bundle = load(); });
    co_await work;
    co_return std::move(*bundle);
}

} // namespace

std::span<std::byte> FileStream::Read(std::span<std::byte> buffer)
{
    const std::span<std::byte> read = m_File.Read(buffer);
    const std::uint64_t at = m_Position;
    // Must move before the digest is brought up to date, because DigestSkippedUpTo seeks the file
    // back to m_Position.
    m_Position += read.size();
    DigestStored(at, read);
    return read;
}

void FileStream::Seek(std::uint64_t position)
{
    m_File.Seek(position);
    m_Position = position;
}

Digest FileStream::StoredDigest()
{
    m_Digested = 0;
    return m_Stored.Finish();
}

/// Adds the part of `read` (the stored bytes from offset `at`) that lies past what is digested already.
void FileStream::DigestStored(std::uint64_t at, std::span<const std::byte> read)
{
    if (read.empty())
        return;
    if (at > m_Digested)
        DigestSkippedUpTo(at);
    const std::uint64_t end = at + read.size();
    // With 100 bytes digested, a read of 80 to 130 adds its last 30, and one of 20 to 60 adds
    // nothing. `at` is tested again because filling the gap may have stopped short.
    if (at <= m_Digested && end > m_Digested)
    {
        m_Stored.Add(read.last(end - m_Digested));
        m_Digested = end;
    }
}

/// Reads the bytes that a seek ahead skipped straight from the file, then puts the file back where the reader is.
/// Should the file end before `at`, the gap stays and nothing after it is digested, so the digest cannot match.
void FileStream::DigestSkippedUpTo(std::uint64_t at)
{
    constexpr std::size_t k_ChunkSize = 4096;
    std::array<std::byte, k_ChunkSize> chunk{};
    m_File.Seek(m_Digested);
    while (m_Digested < at)
    {
        // Goes to m_File and not through Read, which would move m_Position and digest the bytes
        // itself.
        const std::span<std::byte> skipped =
            m_File.Read(std::span(chunk).first(std::min<std::uint64_t>(at - m_Digested, k_ChunkSize)));
        if (skipped.empty())
            break;
        m_Stored.Add(skipped);
        m_Digested += skipped.size();
    }
    m_File.Seek(m_Position);
}

AssetBundle::Shared AssetBundle::LoadFromStream(FileStream& stream, std::uint32_t crc, std::uint32_t bufferSize)
{
    const auto bundle = std::make_shared<AssetBundle>();
    bundle->m_Bytes.resize(stream.Size());
    for (std::span<std::byte> rest = bundle->m_Bytes; !rest.empty();)
    {
        const std::size_t count = stream.Read(rest.first(std::min<std::size_t>(rest.size(), bufferSize))).size();
        // Without this, a read that returns nothing would repeat for ever.
        if (count == 0)
            throw InvalidDataException("The bundle ends early.");
        rest = rest.subspan(count);
    }
    if (Crc32(bundle->m_Bytes) != crc)
        throw InvalidDataException("The bundle's CRC is not the manifest's.");
    bundle->ReadIndex();
    return bundle;
}

Task<AssetBundle::Shared> AssetBundle::LoadFromStreamAsync(std::shared_ptr<FileStream> stream, std::uint32_t crc,
                                                           std::uint32_t bufferSize)
{
    // Captures by value, so the job keeps the stream alive.
    return LoadOnPool([=] { return LoadFromStream(Deref(stream, "stream"), crc, bufferSize); });
}

AssetBundle::Shared AssetBundle::LoadRawFile(const std::filesystem::path& file, std::string_view sha256)
{
    const auto bundle = std::make_shared<AssetBundle>();
    bundle->m_IsRaw = true;
    bundle->m_Bytes = File::ReadAll(file);
    // Compared as text, so `sha256` must be in the letter case that ToHex writes.
    if (Digest::Of(DigestKind::Sha256, bundle->m_Bytes).ToHex() != sha256)
        throw InvalidDataException("The file's SHA-256 is not the manifest's.");
    return bundle;
}

Task<AssetBundle::Shared> AssetBundle::LoadRawFileAsync(std::filesystem::path file, std::string sha256)
{
    return LoadOnPool([file = std::move(file), sha256 = std::move(sha256)] { return LoadRawFile(file, sha256); });
}

std::span<const std::byte> AssetBundle::Entry(std::string_view assetPath) const
{
    if (m_IsRaw)
        return m_Bytes;
    const auto found = m_Entries.find(assetPath);
    if (found == m_Entries.end())
        throw FileNotFoundException(Format("'{0}' is not in its bundle.", assetPath));
    return found->second;
}

void AssetBundle::ReadIndex()
{
    BufferReader reader(m_Bytes);
    if (reader.ReadUInt32() != k_FileSign)
        throw InvalidDataException("The file is no bundle.");
    for (std::size_t count = reader.ReadCount(1); count > 0; --count)
    {
        // A statement of its own: as arguments of one call, the path and the length could be read
        // in either order.
        std::string path = reader.ReadUTF8();
        m_Entries.emplace(std::move(path), reader.Take(reader.ReadInt64()));
    }
}

} // namespace Engine
