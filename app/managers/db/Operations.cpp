#include "app/managers/db/Operations.h"

#include "engine/core/Log.h"

namespace TqGame::AOT::DB
{

using namespace Engine;

namespace
{

/// The statement logs are informational and name the parameters, never the values.
void Report(const std::string& table, std::string_view what, const std::string& sql)
{
    if (Log::IsAllowed(LogType::Log))
        Log::Info("[" + table + "]" + std::string(what) + ", sql语句: " + sql);
}

void AppendParameter(std::string& text, std::string_view prefix, std::size_t index)
{
    text += prefix;
    text += std::to_string(index);
}

} // namespace

void CreateTableOperation::Execute(DbConnection& connection) const
{
    std::string sql = "CREATE TABLE " + m_TableName + " (";
    std::string keys;
    for (std::size_t index = 0; index < m_Columns.size(); ++index)
    {
        const ColumnDefine& column = m_Columns[index];
        sql += (index == 0 ? "" : ", ") + column.Name() + " " + column.Type();
        if (column.PrimaryKey())
            keys += (keys.empty() ? "" : ", ") + column.Name();
    }
    if (!keys.empty())
        sql += ", PRIMARY KEY (" + keys + ")";
    sql += ")";
    if (Log::IsAllowed(LogType::Log))
        Log::Info("创建表[" + m_TableName + "], sql语句: " + sql);
    connection.Execute(sql);
}

void InsertOperation::Execute(DbConnection& connection) const
{
    std::string sql;
    sql.reserve(32 + m_TableName.size() + m_Columns.size() * 24);
    sql += "INSERT INTO ";
    sql += m_TableName;
    sql += " (";
    for (std::size_t index = 0; index < m_Columns.size(); ++index)
    {
        if (index > 0)
            sql += ", ";
        sql += m_Columns[index];
    }
    sql += ") VALUES (";
    for (std::size_t index = 0; index < m_Values.size(); ++index)
        AppendParameter(sql, index == 0 ? "@Value" : ", @Value", index);
    sql += ")";
    Report(m_TableName, "插入数据", sql);

    DbStatement statement = connection.Prepare(sql);
    for (std::size_t index = 0; index < m_Values.size(); ++index)
        statement.Bind(static_cast<int>(index) + 1, m_Values[index]); // the parameters in the order they are named
    std::ignore = statement.Step();
}

void UpdateOperation::Execute(DbConnection& connection) const
{
    const std::size_t count = std::min(m_Columns.size(), m_Values.size());
    std::string sql = "UPDATE " + m_TableName + " SET ";
    for (std::size_t index = 0; index < count; ++index)
    {
        sql += (index == 0 ? "" : ", ") + m_Columns[index] + " = ";
        AppendParameter(sql, "@value", index);
    }
    sql += " WHERE " + m_Key + " = @Id";
    Report(m_TableName, "更新数据", sql);

    DbStatement statement = connection.Prepare(sql);
    for (std::size_t index = 0; index < count; ++index)
        statement.Bind("@value" + std::to_string(index), m_Values[index]);
    statement.Bind("@Id", m_Value);
    std::ignore = statement.Step();
}

void DeleteOperation::Execute(DbConnection& connection) const
{
    const std::string sql = "DELETE FROM " + m_TableName + " WHERE " + m_Key + " = @value";
    Report(m_TableName, "删除数据", sql);

    DbStatement statement = connection.Prepare(sql);
    statement.Bind("@value", m_Value);
    std::ignore = statement.Step();
}

} // namespace TqGame::AOT::DB
