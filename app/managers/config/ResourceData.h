#pragma once

#include "engine/io/BufferReader.h"

// The catalogue of a set of tables. See docs/formats.md.

namespace TqGame::AOT
{

namespace ConfigUtility
{

inline std::int32_t ReadInt32(Engine::BufferReader& reader)
{
    return reader.ReadInt32();
}

inline std::int64_t ReadLong(Engine::BufferReader& reader)
{
    return reader.ReadInt64();
}

inline bool ReadBool(Engine::BufferReader& reader)
{
    return reader.ReadBool();
}

inline float ReadFloat(Engine::BufferReader& reader)
{
    return reader.Read<float>();
}

inline double ReadDouble(Engine::BufferReader& reader)
{
    return reader.Read<double>();
}

/// After a 32-bit length.
inline std::string ReadUTF8(Engine::BufferReader& reader)
{
    return std::string(Engine::AsText(reader.Take(reader.ReadInt32())));
}

} // namespace ConfigUtility

struct TableData
{
    void Read(Engine::BufferReader& reader);

    /// `Path` with its "_" as folder separators. One that leaves the tables' folder is an InvalidDataException.
    [[nodiscard]] std::string RelativePath() const;

    std::string Name;
    std::string MD5; ///< Upper case.
    std::string Path;
    std::int64_t Size = 0;
};

struct LocalizationData
{
    void Read(Engine::BufferReader& reader);

    std::string Name;
    std::string MD5;
    std::int64_t Size = 0;
};

struct TagData
{
    /// A malformed catalogue is an InvalidDataException.
    [[nodiscard]] static TagData ReadCatalogue(std::string tag, const std::filesystem::path& file);

    std::string Tag;
    std::vector<TableData> Tables;
    std::vector<LocalizationData> Locals;
};

/// The catalogues that have been read.
class ResourceData
{
public:
    [[nodiscard]] const std::vector<TagData>& Tags() const { return m_Tags; }

    void AddTag(std::string tag, std::vector<TableData> tableData, std::vector<LocalizationData> localData);
    void RemoveTag(std::string_view tag);

    /// The first that fits, or null.
    [[nodiscard]] const TagData* TryGetTagData(std::string_view tag) const;
    [[nodiscard]] const LocalizationData* TryGetLocalData(std::string_view tag, std::string_view language) const;

    void OnDispose() { m_Tags.clear(); }

private:
    std::vector<TagData> m_Tags;
};

} // namespace TqGame::AOT
