#pragma once

#include "engine/core/ScopeExit.h"
#include "engine/entities/EntityStore.h"
#include "engine/jobs/Jobs.h"

namespace Engine
{

/// One chunk of a query, with the rows that match.
class QueryChunk
{
public:
    /// How many entities the query has before this chunk's. It gives each entity a place in a shared output array
    /// that does not depend on the threads.
    [[nodiscard]] std::int32_t BaseIndex() const { return m_BaseIndex; }

    template <SharedComponent T>
    [[nodiscard]] T Shared() const
    {
        return m_Chunk->Shared<T>();
    }

    /// Calls `visit` with a reference to each of `Ts` for every matching entity, in row order. `Entity` stands for the
    /// entity itself, and a buffer's element type for the whole buffer.
    template <typename... Ts, typename Visit>
    void ForEach(Visit&& visit) const
    {
        Walk(visit, ArrayOf<Ts>()...);
    }

private:
    friend class EntityQuery;

    template <typename T>
    auto* ArrayOf() const
    {
        if constexpr (std::same_as<T, Entity>)
            return m_Chunk->Entities().data();
        else if constexpr (BufferElement<T>)
            return m_Chunk->Buffers<std::remove_const_t<T>>().data();
        else
            return m_Chunk->Values<T>().data();
    }

    template <typename T>
    static auto& Element(T& stored)
    {
        if constexpr (std::is_pointer_v<T>)
            return *stored;
        else
            return stored;
    }

    template <typename Visit, typename... Ts>
    void Walk(Visit& visit, Ts*... arrays) const
    {
        const std::int32_t count = m_Chunk->Count();
        if (m_Matches == nullptr)
        {
            for (std::int32_t row = 0; row < count; ++row)
                visit(Element(arrays[row])...);
            return;
        }
        for (std::int32_t row = 0; row < count; ++row)
        {
            if (m_Matches[row])
                visit(Element(arrays[row])...);
        }
    }

    const Chunk* m_Chunk = nullptr;
    const std::uint8_t* m_Matches = nullptr; ///< A flag for each row; null when they all match.
    std::int32_t m_BaseIndex = 0;
};

/// The entities that have all of some components, enabled, and none of some others. Its chunks come in a repeatable
/// order, and are listed anew only after the store has changed. The store must outlive it.
class EntityQuery
{
public:
    EntityQuery(EntityStore& store, ComponentList all, ComponentList none = {});
    EntityQuery(const EntityQuery&) = delete;
    EntityQuery& operator=(const EntityQuery&) = delete;

    /// Narrows it to the chunks that have this shared value. A query has one such filter at a time.
    template <SharedComponent T>
    void Only(const T& value)
    {
        SetFilter(ComponentTypeOf<T>(), &value, true);
    }

    /// The opposite.
    template <SharedComponent T>
    void Except(const T& value)
    {
        SetFilter(ComponentTypeOf<T>(), &value, false);
    }

    [[nodiscard]] std::int32_t Count();

    /// Calls `job(const QueryChunk&)` for every chunk, on all threads, and returns when all calls have.
    template <typename Job>
    void ForEachChunk(const Job& job)
    {
        Refresh();
        ++m_Store.m_Walks;
        const ScopeExit done([this] { --m_Store.m_Walks; });
        Jobs::ParallelFor(static_cast<std::int32_t>(m_Chunks.size()), 1,
                          [&](std::int32_t index, std::int32_t) { job(m_Chunks[index]); });
    }

    /// The same for every entity, as QueryChunk::ForEach visits them.
    template <typename... Ts, typename Job>
    void ForEach(const Job& job)
    {
        ForEachChunk([&](const QueryChunk& chunk) { chunk.ForEach<Ts...>(job); });
    }

private:
    void SetFilter(const ComponentType& type, const void* value, bool keepEqual);
    void Refresh();
    [[nodiscard]] bool Matches(const Archetype& archetype) const;
    [[nodiscard]] bool PassesFilter(const Chunk& chunk) const;
    void MaskDisabledRows();

    EntityStore& m_Store;
    ComponentList m_All;
    ComponentList m_None;
    ComponentList m_Enableable; ///< Those of m_All that are.

    const ComponentType* m_FilterType = nullptr;
    std::string m_FilterValue;
    bool m_KeepEqual = true;

    std::optional<std::uint64_t> m_ListedAt; ///< The store's count of changes.
    std::vector<QueryChunk> m_Chunks;
    std::vector<std::uint8_t> m_Matches;
    std::int32_t m_Count = 0;
};

} // namespace Engine
