/*
 * Wraps SQLite's connection and statement handles in move-only owners and turns its result codes
 * into exceptions. A connection prepares a statement, the caller binds values to it, then steps
 * through the rows and reads the columns between steps. A statement borrows the connection's path
 * for its error messages, so it must not be stepped or bound once the connection object is gone.
 */
#include "engine/database/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Engine
{
namespace
{

[[noreturn]] void Throw(const std::filesystem::path& file, int code, std::string_view message)
{
    const std::string text = file.filename().string() + ": " + std::string(message);
    // For example, SQLITE_BUSY_SNAPSHOT is 517, or 2 * 256 + 5, and the mask leaves 5, which is
    // SQLITE_BUSY.
    const int primary = code & 0xff; // the extended codes keep the primary one in their low byte
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        throw DatabaseDamagedException(text);
    if (primary == SQLITE_BUSY)
        throw DatabaseBusyException(text);
    throw DatabaseException(text);
}

std::string_view ToView(const void* text, int size)
{
    return {static_cast<const char*>(text), static_cast<std::size_t>(size)};
}

} // namespace

DbStatement::DbStatement(sqlite3_stmt* statement, const std::filesystem::path* file)
    : m_Statement(statement), m_File(file)
{
}

// The source is left with a null handle, which sqlite3_finalize ignores, so the statement is
// finalised once.
DbStatement::DbStatement(DbStatement&& other) noexcept
    : m_Statement(std::exchange(other.m_Statement, nullptr)), m_File(other.m_File)
{
}

// The parameter is already a moved-in object. After the swap it holds the old handle and finalises
// it on return.
DbStatement& DbStatement::operator=(DbStatement other) noexcept
{
    std::swap(m_Statement, other.m_Statement);
    std::swap(m_File, other.m_File);
    return *this;
}

DbStatement::~DbStatement()
{
    sqlite3_finalize(m_Statement);
}

void DbStatement::Bind(std::string_view name, const DbValue& value)
{
    // The name must end in a terminator for the lookup; parameter names are short.
    char terminated[128];
    // The terminator needs one of the 128 bytes, so the longest name that fits has 127.
    if (name.size() >= sizeof terminated)
        throw ArgumentException("The parameter name '" + std::string(name) + "' is too long.");
    name.copy(terminated, name.size());
    terminated[name.size()] = '\0';
    // Index 0 means that the statement has no such parameter. The name is matched with its prefix,
    // as in "@Id".
    if (const int index = sqlite3_bind_parameter_index(m_Statement, terminated); index > 0)
        Bind(index, value);
}

// Values must be bound before the first Step, since SQLite answers SQLITE_MISUSE for a statement
// that has been stepped and not reset.
void DbStatement::Bind(int index, const DbValue& value)
{
    const int code = std::visit(
        [&]<typename T>(const T& held) {
            // SQLITE_TRANSIENT makes SQLite copy text and blobs at once, so the value may be gone
            // by the time the statement runs.
            if constexpr (std::is_same_v<T, std::monostate>)
                return sqlite3_bind_null(m_Statement, index);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return sqlite3_bind_int64(m_Statement, index, held);
            else if constexpr (std::is_same_v<T, double>)
                return sqlite3_bind_double(m_Statement, index, held);
            else if constexpr (std::is_same_v<T, std::string>)
                return sqlite3_bind_text64(m_Statement, index, held.data(), held.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            else
                return sqlite3_bind_blob64(m_Statement, index, held.data(), held.size(), SQLITE_TRANSIENT);
        },
        value);
    if (code != SQLITE_OK)
        Fail(code);
}

bool DbStatement::Step()
{
    const int code = sqlite3_step(m_Statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    Fail(code);
}

int DbStatement::ColumnCount() const
{
    return sqlite3_column_count(m_Statement);
}

std::string_view DbStatement::ColumnName(int column) const
{
    const char* name = sqlite3_column_name(m_Statement, column);
    // The view points into SQLite's own memory and does not outlive the statement.
    return name ? std::string_view(name) : std::string_view();
}

DbValue DbStatement::Column(int column) const
{
    switch (sqlite3_column_type(m_Statement, column))
    {
    case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(m_Statement, column)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_Statement, column);
    case SQLITE_TEXT: {
        // The text is fetched before its size, so that the size is that of the UTF-8 form. Passing
        // it on keeps any zero bytes inside the text.
        const auto* text = sqlite3_column_text(m_Statement, column);
        return std::string(ToView(text, sqlite3_column_bytes(m_Statement, column)));
    }
    case SQLITE_BLOB: {
        // For an empty blob SQLite gives a null pointer and size 0, which makes an empty range.
        const auto* bytes = static_cast<const std::byte*>(sqlite3_column_blob(m_Statement, column));
        return Bytes(bytes, bytes + sqlite3_column_bytes(m_Statement, column));
    }
    default:
        return std::monostate();
    }
}

void DbStatement::Fail(int code) const
{
    // Without a connection to ask, the general text for the code has to do.
    sqlite3* database = sqlite3_db_handle(m_Statement);
    Throw(*m_File, code, database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
}

DbConnection DbConnection::Open(const std::filesystem::path& file, std::chrono::milliseconds busyWait)
{
    sqlite3* database = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbConnection connection(database, file); // closes the handle that a failed open still gives
    if (code != SQLITE_OK)
        Throw(file, code, database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
    // A negative wait becomes 0, which is no waiting, and one of 3,000,000,000 ms is cut to the
    // largest int instead of wrapping round.
    sqlite3_busy_timeout(database, static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
                                       busyWait.count(), 0, std::numeric_limits<int>::max())));
    return connection;
}

DbConnection::DbConnection(sqlite3* database, std::filesystem::path file)
    : m_Database(database), m_File(std::make_unique<std::filesystem::path>(std::move(file)))
{
}

// Only the pointer to the path moves, not the path, so statements prepared earlier still find it.
DbConnection::DbConnection(DbConnection&& other) noexcept
    : m_Database(std::exchange(other.m_Database, nullptr)), m_File(std::move(other.m_File))
{
}

// As with statements, the parameter takes the old handle away and closes it on return.
DbConnection& DbConnection::operator=(DbConnection other) noexcept
{
    std::swap(m_Database, other.m_Database);
    std::swap(m_File, other.m_File);
    return *this;
}

DbConnection::~DbConnection()
{
    // While statements are still prepared, sqlite3_close_v2 keeps the handle alive until the last
    // of them is finalised. A DbStatement can therefore be destroyed after its connection.
    sqlite3_close_v2(m_Database);
}

DbStatement DbConnection::Prepare(std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so the text needs no terminator. SQLite compiles the first statement
    // in it only.
    if (const int code = sqlite3_prepare_v2(m_Database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
        code != SQLITE_OK)
        Throw(*m_File, code, sqlite3_errmsg(m_Database));
    // Blank text or a lone comment compiles without an error but gives no statement.
    if (statement == nullptr)
        Throw(*m_File, SQLITE_MISUSE, "the statement is empty");
    return {statement, m_File.get()};
}

void DbConnection::Execute(std::string_view sql)
{
    DbStatement statement = Prepare(sql);
    // Rows are thrown away; stepping on to the end is what completes the statement.
    while (statement.Step())
    {
    }
}

void DbConnection::Rollback()
{
    // Autocommit is off only inside a transaction. SQLite ends some transactions by itself after
    // an error such as a full disk, and a ROLLBACK would then fail.
    if (sqlite3_get_autocommit(m_Database) == 0)
        Execute("ROLLBACK");
}

} // namespace Engine
