#pragma once

#include "engine/entities/Entity.h"

#include <map>
#include <memory>
#include <span>
#include <string>

namespace Engine
{

class Chunk;

/// The storage of all entities that have one set of component types. Those with equal shared values form a group,
/// whose chunks are all full but the last.
class Archetype
{
public:
    struct Column
    {
        const ComponentType* Type = nullptr;
        std::uint32_t Offset = 0;        ///< In a chunk's memory; for a shared component, in its group's key.
        std::uint32_t EnabledOffset = 0; ///< Of an enableable component's flags, a byte for each row.
    };

    /// Keyed by the bytes of the shared values, so the order of the groups does not depend on their history.
    using Groups = std::map<std::string, std::vector<std::unique_ptr<Chunk>>>;

    /// `types` has no repeats and is sorted by name.
    explicit Archetype(ComponentList types);
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;
    ~Archetype();

    [[nodiscard]] const ComponentList& Types() const { return m_Types; }
    [[nodiscard]] const Groups& AllGroups() const { return m_Groups; }

    [[nodiscard]] const Column* Find(const ComponentType& type) const
    {
        return type.Id < m_Columns.size() && m_Columns[type.Id].Type ? &m_Columns[type.Id] : nullptr;
    }

    /// A type that it lacks is an ArgumentException.
    [[nodiscard]] const Column& Require(const ComponentType& type) const
    {
        const Column* column = Find(type);
        if (!column)
            ThrowMissing(type);
        return *column;
    }

private:
    friend class Chunk;
    friend class EntityStore;

    [[noreturn]] static void ThrowMissing(const ComponentType& type);

    /// Appends a row to a group and returns its chunk. The row's components are not initialised.
    Chunk& AddRow(const std::string& sharedValues, Entity entity);

    /// Fills the gap with the last row of the group, and returns that row's entity if it had to move.
    Entity RemoveRow(Chunk& chunk, std::int32_t row);

    ComponentList m_Types;
    std::vector<Column> m_Columns; ///< By type id.
    std::int32_t m_ChunkCapacity = 0;
    std::uint32_t m_ChunkBytes = 0;
    std::uint32_t m_SharedBytes = 0;
    Groups m_Groups;
    std::unique_ptr<Chunk> m_Spare; ///< So that entities passing through do not allocate a chunk each.
};

/// A block of entities with one array for each component. Asking for a component that they lack is an
/// ArgumentException. What it hands out is good until entities are next made, destroyed or moved.
class Chunk
{
public:
    explicit Chunk(Archetype& archetype);

    [[nodiscard]] const Archetype& GetArchetype() const { return m_Archetype; }
    [[nodiscard]] std::int32_t Count() const { return m_Count; }
    [[nodiscard]] std::span<const Entity> Entities() const { return Array<const Entity>(0); }

    template <ValueComponent T>
        requires(!std::is_empty_v<T>)
    [[nodiscard]] std::span<T> Values() const
    {
        return Array<T>(m_Archetype.Require(ComponentTypeOf<T>()).Offset);
    }

    template <BufferElement T>
    [[nodiscard]] std::span<std::vector<T>* const> Buffers() const
    {
        return Array<std::vector<T>* const>(m_Archetype.Require(ComponentTypeOf<T>()).Offset);
    }

    template <SharedComponent T>
    [[nodiscard]] T Shared() const
    {
        T value{};
        std::memcpy(static_cast<void*>(&value), SharedBytes(ComponentTypeOf<T>()).data(), sizeof value);
        return value;
    }

    [[nodiscard]] std::string_view SharedBytes(const ComponentType& type) const
    {
        return std::string_view(m_Group->first).substr(m_Archetype.Require(type).Offset, type.Size);
    }

    [[nodiscard]] std::span<bool> EnabledFlags(const ComponentType& type) const
    {
        return Array<bool>(m_Archetype.Require(type).EnabledOffset);
    }

private:
    friend class Archetype;
    friend class EntityStore;

    struct alignas(Detail::k_ColumnAlignment) Line
    {
        std::byte Bytes[Detail::k_ColumnAlignment];
    };

    [[nodiscard]] std::byte* Memory() const { return reinterpret_cast<std::byte*>(m_Memory.get()); }

    template <typename T>
    [[nodiscard]] std::span<T> Array(std::uint32_t offset) const
    {
        return {reinterpret_cast<T*>(Memory() + offset), static_cast<std::size_t>(m_Count)};
    }

    [[nodiscard]] std::byte* Cell(const ComponentType& type, std::int32_t row) const;
    void InitCell(const ComponentType& type, std::int32_t row) const;
    void CopyCell(const ComponentType& type, std::int32_t row, const Chunk& from, std::int32_t fromRow) const;
    void FreeCell(const ComponentType& type, std::int32_t row) const;

    Archetype& m_Archetype;
    Archetype::Groups::iterator m_Group;
    std::unique_ptr<Line[]> m_Memory;
    std::int32_t m_Count = 0;
};

} // namespace Engine
