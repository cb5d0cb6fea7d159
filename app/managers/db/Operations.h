#pragma once

#include "app/managers/db/ColumnDefine.h"

#include <vector>

namespace TqGame::AOT::DB
{

/// One write of a batch, run on the batch's connection inside its transaction. Every value travels as a bound
/// parameter; table and column names are written into the statement as the scripts give them.
class OperationBase
{
public:
    virtual ~OperationBase() = default;
    virtual void Execute(Engine::DbConnection& connection) const = 0;
};

class CreateTableOperation final : public OperationBase
{
public:
    CreateTableOperation(std::string tableName, std::vector<ColumnDefine> columns)
        : m_TableName(std::move(tableName)), m_Columns(std::move(columns))
    {
    }

    void Execute(Engine::DbConnection& connection) const override;

private:
    std::string m_TableName;
    std::vector<ColumnDefine> m_Columns;
};

/// One parameter for each value, whatever the number of columns: a mismatch fails the batch.
class InsertOperation final : public OperationBase
{
public:
    InsertOperation(std::string tableName, std::vector<std::string> columns, std::vector<Value> values)
        : m_TableName(std::move(tableName)), m_Columns(std::move(columns)), m_Values(std::move(values))
    {
    }

    void Execute(Engine::DbConnection& connection) const override;

private:
    std::string m_TableName;
    std::vector<std::string> m_Columns;
    std::vector<Value> m_Values;
};

/// Sets only as many columns as it has values, in the row whose key column holds the key value.
class UpdateOperation final : public OperationBase
{
public:
    UpdateOperation(std::string tableName, std::string key, Value value, std::vector<std::string> columns,
                    std::vector<Value> values)
        : m_TableName(std::move(tableName)),
          m_Key(std::move(key)),
          m_Value(std::move(value)),
          m_Columns(std::move(columns)),
          m_Values(std::move(values))
    {
    }

    void Execute(Engine::DbConnection& connection) const override;

private:
    std::string m_TableName;
    std::string m_Key;
    Value m_Value;
    std::vector<std::string> m_Columns;
    std::vector<Value> m_Values;
};

class DeleteOperation final : public OperationBase
{
public:
    DeleteOperation(std::string tableName, std::string key, Value value)
        : m_TableName(std::move(tableName)), m_Key(std::move(key)), m_Value(std::move(value))
    {
    }

    void Execute(Engine::DbConnection& connection) const override;

private:
    std::string m_TableName;
    std::string m_Key;
    Value m_Value;
};

} // namespace TqGame::AOT::DB
