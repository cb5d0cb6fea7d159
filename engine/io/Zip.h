#pragma once

#include "engine/core/Delegate.h"
#include "engine/io/File.h"

#include <memory>

struct zip;

namespace Engine
{

/// Reads a ZIP archive. Damage, whether in the directory or in an entry's bytes, is an InvalidDataException.
class ZipReader
{
public:
    explicit ZipReader(const std::filesystem::path& path);

    [[nodiscard]] std::size_t EntryCount() const;
    [[nodiscard]] std::string EntryName(std::size_t index) const;
    [[nodiscard]] std::optional<std::size_t> Find(const std::string& name) const;

    /// Hands the entry's bytes to `consume`, a small buffer at a time.
    void Read(std::size_t index, const Action<std::span<const std::byte>>& consume) const;

private:
    [[noreturn]] void Fail(std::string_view reason) const;

    std::filesystem::path m_Path;
    std::unique_ptr<zip, void (*)(zip*)> m_Archive;
};

/// Writes a ZIP archive with Deflate. Nothing at its path changes until Finish, which replaces it in one step.
class ZipWriter
{
public:
    /// `level` runs from 0 (stored) to 9.
    ZipWriter(const std::filesystem::path& path, int level);

    /// Enters `file` under `name`, dated now. It is read during Finish. A name given again replaces its entry.
    void AddFile(const std::string& name, const std::filesystem::path& file);

    void Finish();

private:
    [[noreturn]] void Fail(std::string_view reason) const;

    std::filesystem::path m_Path;
    int m_Level;
    std::unique_ptr<zip, void (*)(zip*)> m_Archive;
};

} // namespace Engine
