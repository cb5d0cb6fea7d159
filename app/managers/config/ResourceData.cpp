#include "app/managers/config/ResourceData.h"

#include "engine/core/Format.h"

#include <algorithm>

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

constexpr std::int64_t k_LeastRowSize = 16;

template <typename Row>
std::vector<Row> ReadRows(BufferReader& reader)
{
    std::vector<Row> rows(reader.ReadCount(k_LeastRowSize));
    for (Row& row : rows)
        row.Read(reader);
    return rows;
}

template <typename Row>
const Row* Find(const std::vector<Row>& rows, std::string Row::* key, std::string_view wanted)
{
    const auto found = std::ranges::find(rows, wanted, key);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

void TableData::Read(BufferReader& reader)
{
    Name = ConfigUtility::ReadUTF8(reader);
    Path = ConfigUtility::ReadUTF8(reader);
    Size = ConfigUtility::ReadLong(reader);
    MD5 = ConfigUtility::ReadUTF8(reader);
}

std::string TableData::RelativePath() const
{
    const std::optional<std::filesystem::path> path = ResolveInside({}, ReplaceAll(Path, "_", "/"));
    if (!path || !path->has_filename() || *path == ".")
        throw InvalidDataException(Format("The path '{0}' of a table is no file in the tables' folder.", Path));
    return *path;
}

void LocalizationData::Read(BufferReader& reader)
{
    Name = ConfigUtility::ReadUTF8(reader);
    Size = ConfigUtility::ReadLong(reader);
    MD5 = ConfigUtility::ReadUTF8(reader);
}

TagData TagData::ReadCatalogue(std::string tag, const std::filesystem::path& file)
{
    const Bytes bytes = File::ReadAll(file);
    BufferReader reader(bytes);
    TagData data{.Tag = std::move(tag)};
    try
    {
        data.Tables = ReadRows<TableData>(reader);
        data.Locals = ReadRows<LocalizationData>(reader);
    }
    catch (const ArgumentOutOfRangeException&)
    {
        throw InvalidDataException(Format("The catalogue of '{0}' is malformed.", data.Tag), std::current_exception());
    }
    for (const TableData& table : data.Tables)
        std::ignore = table.RelativePath();
    return data;
}

void ResourceData::AddTag(std::string tag, std::vector<TableData> tableData, std::vector<LocalizationData> localData)
{
    m_Tags.push_back({std::move(tag), std::move(tableData), std::move(localData)});
}

void ResourceData::RemoveTag(std::string_view tag)
{
    std::erase_if(m_Tags, [&](const TagData& data) { return data.Tag == tag; });
}

const TagData* ResourceData::TryGetTagData(std::string_view tag) const
{
    return Find(m_Tags, &TagData::Tag, tag);
}

const LocalizationData* ResourceData::TryGetLocalData(std::string_view tag, std::string_view language) const
{
    const TagData* data = TryGetTagData(tag);
    return data ? Find(data->Locals, &LocalizationData::Name, language) : nullptr;
}

} // namespace TqGame::AOT
