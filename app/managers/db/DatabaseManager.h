#pragma once

#include "app/core/ManagerBase.h"
#include "app/managers/db/Operations.h"
#include "engine/core/Delegate.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace TqGame::AOT::DB
{

/// A named value for NonQuery, as in {"@name", 1}.
struct Parameter
{
    std::string Name;
    DB::Value Value;
};

/// The scripts' local database: one file in the writable data folder, kept across runs and never deleted here. No
/// connection stays open between calls. Table checks and batches each run in one transaction and log and roll back
/// what fails; queries and single statements run without one and pass their errors on.
class DatabaseManager final : public ManagerBase
{
public:
    static constexpr std::string_view k_FileName = "client.db";

    [[nodiscard]] const std::filesystem::path& Url() const { return m_URL; }

    /// Makes the table, or migrates it to these columns: a column keeps its data when its name, bare type and key
    /// are unchanged. False when the check failed and was rolled back.
    bool CheckTable(const std::string& tableName, std::span<const ColumnDefine> columns);

    /// Runs them in order in one transaction: all take effect, or, and then it returns false, none.
    bool Batch(std::span<const OperationBase* const> operations);
    bool Batch(std::span<const std::shared_ptr<OperationBase>> operations);

    template <std::derived_from<OperationBase>... Operations>
    bool Batch(const Operations&... operations)
    {
        const OperationBase* const list[] = {&operations..., nullptr};
        return Batch(std::span(list, sizeof...(Operations)));
    }

    /// One result for each row, in order; nothing without `convert`.
    template <typename T>
    std::optional<std::vector<T>> Query(const std::string& sql, const Engine::Delegate<T(const RowReader&)>& convert)
    {
        if (!convert)
            return std::nullopt;
        std::vector<T> results;
        ReadRows(sql, [&](const RowReader& row) { results.push_back(convert(row)); });
        return results;
    }

    /// `convert` of the first value of the first row, which is null when there is none; T's default without it.
    template <typename T>
    T Scalar(const std::string& sql, const Engine::Delegate<T(const Value&)>& convert)
    {
        return convert ? convert(ReadFirstValue(sql)) : T();
    }

    void NonQuery(const std::string& sql, std::span<const Parameter> parameters = {});
    void NonQuery(const std::string& sql, std::initializer_list<Parameter> parameters)
    {
        NonQuery(sql, std::span(parameters.begin(), parameters.size()));
    }

    /// For a caller whose use of the file failed. When SQLite finds that the file is not a database or is malformed,
    /// logs an error and renames it beside itself with `k_DamagedSuffix` appended, so that the next call begins a new
    /// one; a copy set aside before keeps its name, and this one takes the next free one. False when the file is
    /// sound, cannot be opened or read, or cannot be renamed.
    bool SetAsideIfDamaged();

    static constexpr std::string_view k_DamagedSuffix = ".damaged";

    /// Whether another connection holds the file at this moment, so that a write would wait for it; asked without
    /// waiting. False for a file that fails in any other way, which only a use of it can tell.
    [[nodiscard]] bool IsBusy() const;

    /// What made the last table check or batch give false, as it was logged; null when that one succeeded. A caller
    /// can tell from it a busy file (DatabaseBusyException), which a later try may find free, from one that fails.
    [[nodiscard]] std::exception_ptr LastFailure() const { return m_LastFailure; }

private:
    void OnCreate() override;

    [[nodiscard]] Engine::DbConnection Open() const;
    [[nodiscard]] bool IsDamaged() const;

    /// Runs `body` in a transaction of a new connection. What fails after the transaction began is logged and rolled
    /// back, and gives false.
    template <typename Body>
    bool InTransaction(Body&& body);

    void UpdateTable(Engine::DbConnection& connection, const std::string& table,
                     std::span<const ColumnDefine> columns) const;
    void ReadRows(const std::string& sql, const Engine::Action<const RowReader&>& each);
    [[nodiscard]] Value ReadFirstValue(const std::string& sql);

    std::filesystem::path m_URL;
    std::exception_ptr m_LastFailure;
};

} // namespace TqGame::AOT::DB
