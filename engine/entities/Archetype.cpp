/*
 * Stores entity rows in chunks with one array for each per-row component, grouped by the bytes of
 * their shared values. The constructor fixes the row capacity and all offsets, which every chunk
 * then follows. AddRow appends to a group's last chunk and RemoveRow fills gaps from it, so groups
 * stay dense. Neither looks after buffers: the caller initialises cells after AddRow, and frees or
 * hands on a row's buffers before RemoveRow overwrites their pointers.
 */
#include "engine/entities/Archetype.h"

#include "engine/core/Exception.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Engine
{
namespace
{

// A chunk is the unit of parallel work: large enough to be worth handing out, small enough to stay in the cache.
constexpr std::uint32_t k_ChunkBytes = 32 * 1024;
constexpr std::uint32_t k_LeastRows = 128;

bool IsPerRow(const ComponentType& type)
{
    return type.Kind != ComponentKind::Shared;
}

} // namespace

const ComponentType& Detail::RegisterComponentType(const ComponentType& type)
{
    static std::mutex s_Mutex;
    static auto* const s_Types = new std::unordered_map<Type, ComponentType>(); // outlives every static world

    const std::scoped_lock lock(s_Mutex);
    const auto [entry, isNew] = s_Types->try_emplace(type.Name, type);
    // The size already counts the new entry, so the first type gets Id 0. Entries stay put as the
    // map grows, so the returned references remain good.
    if (isNew)
        entry->second.Id = static_cast<std::uint32_t>(s_Types->size() - 1);
    return entry->second;
}

Archetype::Archetype(ComponentList types) : m_Types(std::move(types))
{
    // With a 16-byte component a row takes 8 + 16 = 24 bytes: 32768 / 24 is 1365, and 1365 / 128
    // is 10, so a chunk has 1280 rows. A 300-byte row gives 109 / 128 = 0, which is raised to 1,
    // so 128 rows exceed k_ChunkBytes.
    std::uint32_t rowBytes = sizeof(Entity);
    for (const ComponentType* type : m_Types)
        rowBytes += IsPerRow(*type) ? type->Size : 0;

    // Rows come in multiples of the alignment, so every array begins on a cache line.
    const std::uint32_t rows = std::max(k_ChunkBytes / rowBytes / k_LeastRows, 1u) * k_LeastRows;
    static_assert(k_LeastRows % Detail::k_ColumnAlignment == 0);
    m_ChunkCapacity = static_cast<std::int32_t>(rows);
    m_ChunkBytes = rows * sizeof(Entity);

    // Returns the old end and moves it on. With 1280 rows the entities fill bytes 0 to 10239, a
    // 16-byte component starts at 10240 and the next array at 30720.
    const auto take = [](std::uint32_t& used, std::uint32_t bytes) { return std::exchange(used, used + bytes); };
    for (const ComponentType* type : m_Types)
    {
        // Ids that this archetype lacks leave columns with a null Type, which Find reports as
        // missing.
        m_Columns.resize(std::max<std::size_t>(m_Columns.size(), type->Id + 1));
        Column& column = m_Columns[type->Id];
        column.Type = type;
        column.Offset = IsPerRow(*type) ? take(m_ChunkBytes, rows * type->Size) : take(m_SharedBytes, type->Size);
        if (type->Kind == ComponentKind::Enableable)
            column.EnabledOffset = take(m_ChunkBytes, rows);
    }
}

Archetype::~Archetype()
{
    for (const auto& [sharedValues, chunks] : m_Groups)
    {
        for (const auto& chunk : chunks)
        {
            for (const ComponentType* type : m_Types)
            {
                // Types other than buffers have no DeleteBuffer and end the loop at once. The
                // spare chunk has no rows to free.
                for (std::int32_t row = 0; type->DeleteBuffer && row < chunk->Count(); ++row)
                    chunk->FreeCell(*type, row);
            }
        }
    }
}

void Archetype::ThrowMissing(const ComponentType& type)
{
    throw ArgumentException("The entity has no " + type.Name.FullName() + ".");
}

Chunk& Archetype::AddRow(const std::string& sharedValues, Entity entity)
{
    const auto group = m_Groups.try_emplace(sharedValues).first;
    auto& chunks = group->second;
    if (chunks.empty() || chunks.back()->m_Count == m_ChunkCapacity)
    {
        chunks.push_back(m_Spare ? std::move(m_Spare) : std::make_unique<Chunk>(*this));
        // A spare chunk may come from another group, even an erased one, so its iterator must be
        // set anew.
        chunks.back()->m_Group = group;
    }

    Chunk& chunk = *chunks.back();
    // Array spans m_Count rows, so the count must grow before back() can name the new row.
    ++chunk.m_Count;
    chunk.Array<Entity>(0).back() = entity;
    return chunk;
}

Entity Archetype::RemoveRow(Chunk& chunk, std::int32_t row)
{
    const auto group = chunk.m_Group;
    Chunk& last = *group->second.back();
    const std::int32_t lastRow = last.m_Count - 1;

    Entity moved;
    // If the removed row is itself the group's last, nothing moves and the entity returned names
    // none. Otherwise the caller must note that the returned entity now lives at `row` of `chunk`.
    if (&last != &chunk || lastRow != row)
    {
        moved = chunk.Array<Entity>(0)[row] = last.Entities()[lastRow];
        for (const ComponentType* type : m_Types)
            chunk.CopyCell(*type, row, last, lastRow);
    }

    if (--last.m_Count == 0)
    {
        // Replaces any earlier spare, so at most one is kept. Erasing empty groups ensures that
        // each group has a last chunk.
        m_Spare = std::move(group->second.back());
        group->second.pop_back();
        if (group->second.empty())
            m_Groups.erase(group);
    }
    return moved;
}

Chunk::Chunk(Archetype& archetype)
    : m_Archetype(archetype), m_Memory(std::make_unique_for_overwrite<Line[]>(archetype.m_ChunkBytes / sizeof(Line)))
{
}

std::byte* Chunk::Cell(const ComponentType& type, std::int32_t row) const
{
    // A shared component's offset points into the group's key, not this memory, so callers rule
    // that kind out first.
    return Memory() + m_Archetype.Require(type).Offset + static_cast<std::size_t>(row) * type.Size;
}

void Chunk::InitCell(const ComponentType& type, std::int32_t row) const
{
    // Chunk memory starts uninitialised, so the pointer must be set before anything reads or frees
    // it.
    if (type.Kind == ComponentKind::Buffer)
        *reinterpret_cast<void**>(Cell(type, row)) = type.NewBuffer();
    else if (IsPerRow(type))
        std::memset(Cell(type, row), 0, type.Size);

    if (type.Kind == ComponentKind::Enableable)
        EnabledFlags(type)[row] = true;
}

void Chunk::CopyCell(const ComponentType& type, std::int32_t row, const Chunk& from, std::int32_t fromRow) const
{
    // For a buffer this copies the pointer, not the list. Both rows then name one list, and only
    // one of them may free it.
    if (IsPerRow(type))
        std::memcpy(Cell(type, row), from.Cell(type, fromRow), type.Size);
    if (type.Kind == ComponentKind::Enableable)
        EnabledFlags(type)[row] = from.EnabledFlags(type)[fromRow];
}

void Chunk::FreeCell(const ComponentType& type, std::int32_t row) const
{
    // The pointer is left in place, so the row must be removed or initialised again, or the
    // destructor would free the list twice.
    if (type.Kind == ComponentKind::Buffer)
        type.DeleteBuffer(*reinterpret_cast<void**>(Cell(type, row)));
}

} // namespace Engine
