#pragma once

#include "engine/core/Text.h"
#include "engine/io/Digest.h"
#include "engine/io/File.h"
#include "engine/tasks/Task.h"

namespace Engine
{

/// A file that is being read. A derived class may change the bytes on their way; the stream still digests them as
/// they are stored, so that whoever opened it can hold what was read to the manifest's SHA-256. The digest takes each
/// stored byte once and in file order, however the reader seeks: a byte read again adds nothing, and bytes that a seek
/// ahead skipped are taken from the file before the bytes after them.
class FileStream
{
public:
    explicit FileStream(const std::filesystem::path& path) : m_File(File::OpenRead(path)) {}
    virtual ~FileStream() = default;

    /// Returns the part of `buffer` that was filled: all of it, unless the file ends first.
    [[nodiscard]] virtual std::span<std::byte> Read(std::span<std::byte> buffer);
    void Seek(std::uint64_t position);
    [[nodiscard]] std::uint64_t Size() const { return m_File.Size(); }

    /// The SHA-256 of the stored bytes from the start of the file to the furthest byte read. The digest then starts
    /// afresh from the start of the file.
    [[nodiscard]] Digest StoredDigest();

private:
    void DigestStored(std::uint64_t at, std::span<const std::byte> read);
    void DigestSkippedUpTo(std::uint64_t at);

    File m_File;
    std::uint64_t m_Position = 0; ///< where the next read starts, in bytes from the start of the file
    std::uint64_t m_Digested = 0; ///< the stored bytes before this offset are in `m_Stored`, each once
    Hasher m_Stored{DigestKind::Sha256};
};

/// The files of some assets, in memory. A damaged bundle is an InvalidDataException. See docs/formats.md.
class AssetBundle
{
public:
    using Shared = std::shared_ptr<const AssetBundle>;

    static constexpr std::uint32_t k_FileSign = 0x42415154; // "TQAB"

    /// Reads the whole stream, `bufferSize` bytes at a time, and checks it against `crc`.
    [[nodiscard]] static Shared LoadFromStream(FileStream& stream, std::uint32_t crc, std::uint32_t bufferSize);

    /// The same on another thread.
    static Task<Shared> LoadFromStreamAsync(std::shared_ptr<FileStream> stream, std::uint32_t crc,
                                            std::uint32_t bufferSize);

    /// A raw file as a bundle of one. Its SHA-256 is checked on the bytes that are kept, and only those are handed out.
    [[nodiscard]] static Shared LoadRawFile(const std::filesystem::path& file, std::string_view sha256);
    static Task<Shared> LoadRawFileAsync(std::filesystem::path file, std::string sha256);

    /// A path that it does not hold is a FileNotFoundException.
    [[nodiscard]] std::span<const std::byte> Entry(std::string_view assetPath) const;

private:
    void ReadIndex();

    Bytes m_Bytes;
    bool m_IsRaw = false;
    StringMap<std::span<const std::byte>> m_Entries;
};

} // namespace Engine
