#include "app/managers/db/DatabaseManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

#include <cctype>

namespace TqGame::AOT::DB
{

using namespace Engine;

namespace
{

constexpr std::string_view k_Failed = "更新表结构失败: ";

/// The words that end a column's type and begin its constraints.
constexpr std::string_view k_Constraints[] = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL",      "UNIQUE", "CHECK",
                                              "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};

void Info(const std::string& line)
{
    if (Log::IsAllowed(LogType::Log))
        Log::Info(line);
}

std::string JoinNames(std::span<const ColumnDefine> columns)
{
    std::string list;
    for (const ColumnDefine& column : columns)
        list += (list.empty() ? "" : ",") + column.Name();
    return list;
}

} // namespace

Value RowReader::operator[](std::string_view column) const
{
    for (int index = 0; index < m_Statement.ColumnCount(); ++index)
        if (m_Statement.ColumnName(index) == column)
            return m_Statement.Column(index);
    throw KeyNotFoundException("The row has no column '" + std::string(column) + "'.");
}

ColumnDefine ColumnDefine::Parse(const RowReader& row)
{
    const Value type = row["type"];
    return {row.Get<std::string>("name"), std::holds_alternative<std::string>(type) ? std::get<std::string>(type) : "",
            row.Get<std::int64_t>("pk") != 0};
}

bool ColumnDefine::Matches(const ColumnDefine& existing) const
{
    return m_Name == existing.m_Name && m_PrimaryKey == existing.m_PrimaryKey &&
           BareType(m_Type) == BareType(existing.m_Type);
}

std::string ColumnDefine::BareType(std::string_view type)
{
    std::string bare;
    std::size_t at = 0;
    while (at < type.size())
    {
        while (at < type.size() && std::isspace(static_cast<unsigned char>(type[at])))
            ++at;
        std::size_t end = at;
        int depth = 0; // "DECIMAL(10, 2)" is one word
        while (end < type.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(type[end]))))
        {
            depth += type[end] == '(' ? 1 : type[end] == ')' ? -1 : 0;
            ++end;
        }
        std::string word(type.substr(at, end - at));
        for (char& letter : word)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (word.empty() || std::ranges::find(k_Constraints, std::string_view(word)) != std::end(k_Constraints))
            break;
        bare += (bare.empty() ? "" : " ") + word;
        at = end;
    }
    return bare;
}

void DatabaseManager::OnCreate()
{
    m_URL = Application::Settings().DataFolder / k_FileName;
}

DbConnection DatabaseManager::Open() const
{
    return DbConnection::Open(m_URL);
}

template <typename Body>
bool DatabaseManager::InTransaction(Body&& body)
{
    m_LastFailure = nullptr;
    DbConnection connection = Open();
    connection.Begin();
    try
    {
        body(connection);
        connection.Commit();
        return true;
    }
    catch (const std::exception& error)
    {
        m_LastFailure = std::current_exception();
        Log::Error(std::string(k_Failed) + error.what());
        Log::Guard([&] { connection.Rollback(); });
        return false;
    }
}

bool DatabaseManager::CheckTable(const std::string& tableName, std::span<const ColumnDefine> columns)
{
    return InTransaction([&](DbConnection& connection) {
        bool exists = false;
        {
            DbStatement count =
                connection.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = @name");
            count.Bind("@name", tableName);
            exists = count.Step() && std::get<std::int64_t>(count.Column(0)) != 0;
        }
        Info(tableName + (exists ? " 表已存在" : " 表不存在"));
        if (exists)
            UpdateTable(connection, tableName, columns);
        else
            CreateTableOperation(tableName, {columns.begin(), columns.end()}).Execute(connection);
    });
}

void DatabaseManager::UpdateTable(DbConnection& connection, const std::string& table,
                                  std::span<const ColumnDefine> columns) const
{
    std::vector<ColumnDefine> existing;
    {
        DbStatement info = connection.Prepare("PRAGMA table_info(" + table + ")");
        const RowReader row(info);
        while (info.Step())
            existing.push_back(ColumnDefine::Parse(row));
    } // an open statement would lock the table against the renaming

    std::vector<ColumnDefine> common;
    for (const ColumnDefine& column : columns)
        if (std::ranges::find(common, column) == common.end() &&
            std::ranges::any_of(existing, [&](const ColumnDefine& old) { return column.Matches(old); }))
            common.push_back(column);
    if (common.size() == columns.size())
    {
        Info("[" + table + "]结构未改变, 无需更新");
        return;
    }

    const std::string old = "obsolete_" + table;
    connection.Execute("ALTER TABLE " + table + " RENAME TO " + old);
    Info("重命名旧表: " + old);
    CreateTableOperation(table, {columns.begin(), columns.end()}).Execute(connection);
    const std::string list = JoinNames(common);
    connection.Execute("INSERT INTO " + table + " (" + list + ") SELECT " + list + " FROM " + old);
    Info("迁移旧表数据, 迁移列为: [" + list + "]");
    connection.Execute("DROP TABLE " + old);
    Info("删除旧表: " + old);
}

bool DatabaseManager::Batch(std::span<const OperationBase* const> operations)
{
    return InTransaction([&](DbConnection& connection) {
        for (const OperationBase* operation : operations)
            Deref(operation, "operation").Execute(connection);
    });
}

bool DatabaseManager::Batch(std::span<const std::shared_ptr<OperationBase>> operations)
{
    return InTransaction([&](DbConnection& connection) {
        for (const std::shared_ptr<OperationBase>& operation : operations)
            Deref(operation, "operation").Execute(connection);
    });
}

void DatabaseManager::NonQuery(const std::string& sql, std::span<const Parameter> parameters)
{
    DbConnection connection = Open();
    DbStatement statement = connection.Prepare(sql);
    for (const Parameter& parameter : parameters)
        statement.Bind(parameter.Name, parameter.Value);
    while (statement.Step())
    {
    }
}

void DatabaseManager::ReadRows(const std::string& sql, const Action<const RowReader&>& each)
{
    DbConnection connection = Open();
    DbStatement statement = connection.Prepare(sql);
    const RowReader row(statement);
    while (statement.Step())
        each(row);
}

bool DatabaseManager::IsDamaged() const
{
    try
    {
        DbConnection connection = Open();
        DbStatement check = connection.Prepare("PRAGMA quick_check"); // one row, "ok", for a sound file
        return check.Step() && check.Column(0) != Value(std::string("ok"));
    }
    catch (const DatabaseDamagedException&)
    {
        return true;
    }
    catch (const DatabaseException&)
    {
        return false; // missing rights, a directory, a full disk: renaming would not help
    }
}

bool DatabaseManager::IsBusy() const
{
    try
    {
        // The lock that a write takes at its end, taken and given back at once: no reader nor writer may hold the file.
        DbConnection connection = DbConnection::Open(m_URL, std::chrono::milliseconds::zero());
        connection.Execute("BEGIN EXCLUSIVE");
        connection.Rollback();
        return false;
    }
    catch (const DatabaseBusyException&)
    {
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool DatabaseManager::SetAsideIfDamaged()
{
    if (!IsDamaged())
        return false;
    try
    {
        const std::filesystem::path aside = File::SetAside(m_URL, k_DamagedSuffix);
        Log::Error("The local database is damaged, and has been set aside: {0}", aside.string());
        return true;
    }
    catch (const IOException& error)
    {
        Log::Error("The local database is damaged, and cannot be set aside: {0}", error.what());
        return false;
    }
}

Value DatabaseManager::ReadFirstValue(const std::string& sql)
{
    DbConnection connection = Open();
    DbStatement statement = connection.Prepare(sql);
    return statement.Step() && statement.ColumnCount() > 0 ? statement.Column(0) : Value();
}

} // namespace TqGame::AOT::DB
