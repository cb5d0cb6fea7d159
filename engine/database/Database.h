#pragma once

#include "engine/core/Exception.h"
#include "engine/io/File.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

/// A failure of the database engine, with its own message and the file it concerns.
ENGINE_EXCEPTION(DatabaseException, IOException);

/// The file is not a database, or what it holds is malformed: no retry can read it.
ENGINE_EXCEPTION(DatabaseDamagedException, DatabaseException);

/// Another connection held the file for longer than a connection waits for it: a later try may succeed.
ENGINE_EXCEPTION(DatabaseBusyException, DatabaseException);

/// A value of one of the storage classes: null, integer, real, text or blob.
using DbValue = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;

/// One compiled statement of a connection. Parameters are named as in the text ("@Id").
class DbStatement
{
public:
    DbStatement(DbStatement&& other) noexcept;
    DbStatement& operator=(DbStatement other) noexcept;
    ~DbStatement();

    /// A name that the statement does not use is ignored; one that is never bound stays null.
    void Bind(std::string_view name, const DbValue& value);
    void Bind(int index, const DbValue& value); ///< From 1.

    /// True while it gives a row; false once it is done.
    bool Step();

    [[nodiscard]] int ColumnCount() const;
    [[nodiscard]] std::string_view ColumnName(int column) const;
    [[nodiscard]] DbValue Column(int column) const;

private:
    friend class DbConnection;
    DbStatement(sqlite3_stmt* statement, const std::filesystem::path* file);

    [[noreturn]] void Fail(int code) const;

    sqlite3_stmt* m_Statement = nullptr;
    const std::filesystem::path* m_File = nullptr;
};

/// An open connection to one database file, which it makes when it is missing. Every failure is a DatabaseException
/// that names the file. A file that another connection holds is waited for, by default up to `k_BusyWait`. Closing
/// does not wait for statements: it finalises whatever is still prepared.
class DbConnection
{
public:
    static constexpr std::chrono::milliseconds k_BusyWait{1000};

    [[nodiscard]] static DbConnection Open(const std::filesystem::path& file,
                                           std::chrono::milliseconds busyWait = k_BusyWait);

    DbConnection(DbConnection&& other) noexcept;
    DbConnection& operator=(DbConnection other) noexcept;
    ~DbConnection();

    [[nodiscard]] DbStatement Prepare(std::string_view sql);

    /// Runs one statement without parameters to its end.
    void Execute(std::string_view sql);

    /// These three run "BEGIN", "COMMIT" and "ROLLBACK". Rolling back without a transaction does nothing.
    void Begin() { Execute("BEGIN"); }
    void Commit() { Execute("COMMIT"); }
    void Rollback();

    [[nodiscard]] const std::filesystem::path& Path() const { return *m_File; }

private:
    DbConnection(sqlite3* database, std::filesystem::path file);

    sqlite3* m_Database = nullptr;
    std::unique_ptr<std::filesystem::path> m_File; ///< Stable for the statements that name it.
};

} // namespace Engine
