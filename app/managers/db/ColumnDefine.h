#pragma once

#include "engine/core/Text.h"
#include "engine/database/Database.h"

#include <map>

namespace TqGame::AOT::DB
{

/// What a column holds: null, an integer, a real, text or a blob.
using Value = Engine::DbValue;

/// The current row of a query: its values by column name.
class RowReader
{
public:
    explicit RowReader(Engine::DbStatement& statement) : m_Statement(statement) {}

    /// A KeyNotFoundException for a column that the row lacks.
    [[nodiscard]] Value operator[](std::string_view column) const;

    /// The value as a T, which must be its storage class; an integer also reads as a bool or a real.
    template <typename T>
    [[nodiscard]] T Get(std::string_view column) const
    {
        const Value value = (*this)[column];
        if constexpr (std::is_same_v<T, bool>)
            return std::get<std::int64_t>(value) != 0;
        else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
            return static_cast<T>(std::holds_alternative<double>(value)
                                      ? std::get<double>(value)
                                      : static_cast<double>(std::get<std::int64_t>(value)));
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(std::get<std::int64_t>(value));
        else
            return std::get<T>(value);
    }

    /// Moves to the next row; false when there is none.
    bool Read() { return m_Statement.Step(); }

private:
    Engine::DbStatement& m_Statement;
};

/// One column of a table as the scripts define it. The type is written into statements as it stands.
class ColumnDefine
{
public:
    ColumnDefine(std::string name, std::string type, bool primaryKey = false)
        : m_Name(std::move(name)), m_Type(std::move(type)), m_PrimaryKey(primaryKey)
    {
    }

    /// From a row of "PRAGMA table_info": its columns "name", "type" and "pk".
    [[nodiscard]] static ColumnDefine Parse(const RowReader& row);

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] const std::string& Type() const { return m_Type; }
    [[nodiscard]] bool PrimaryKey() const { return m_PrimaryKey; }

    /// Name, type text and key flag all equal, case and all.
    bool operator==(const ColumnDefine&) const = default;

    /// The same column as the database reports it: the same name and key, and the same bare type name, whatever its
    /// case and whatever constraints follow it ("text" and "TEXT", "INTEGER DEFAULT 0" and "INTEGER").
    [[nodiscard]] bool Matches(const ColumnDefine& existing) const;

    /// The type without its constraints, in capitals.
    [[nodiscard]] static std::string BareType(std::string_view type);

private:
    std::string m_Name;
    std::string m_Type;
    bool m_PrimaryKey;
};

} // namespace TqGame::AOT::DB

template <>
struct std::hash<TqGame::AOT::DB::ColumnDefine>
{
    std::size_t operator()(const TqGame::AOT::DB::ColumnDefine& column) const noexcept
    {
        const std::size_t name = std::hash<std::string>()(column.Name());
        return (name * 31 + std::hash<std::string>()(column.Type())) * 31 + (column.PrimaryKey() ? 1 : 0);
    }
};
