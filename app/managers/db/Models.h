#pragma once

#include "app/managers/db/ColumnDefine.h"
#include "engine/core/Type.h"

#include <vector>

/// Declarations for the scripts' model classes. Nothing in the framework reads them.
namespace TqGame::AOT::DB
{

/// The table that a model class is stored in.
struct DBTableAttribute
{
    std::string Name;
};

/// The column that a model field is stored in.
struct DBColumnAttribute
{
    std::string Name;
    std::string Type;
    bool PrimaryKey = false;
};

/// A model class with its table.
struct TableDefine
{
    explicit TableDefine(Engine::Type type) : m_Type(type) {}

    Engine::Type m_Type;
    std::string m_Name;
    std::vector<ColumnDefine> m_Columns;
};

/// An object that is stored as one row.
class IDBModel
{
public:
    virtual ~IDBModel() = default;
    [[nodiscard]] virtual std::int64_t Guid() const = 0;
    virtual void Read(const RowReader& row) = 0;
    [[nodiscard]] virtual std::vector<Value> Values() const = 0;
};

} // namespace TqGame::AOT::DB
