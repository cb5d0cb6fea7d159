/*
 * Keeps a list of the chunks that match a set of components, and rebuilds it only when it is
 * stale. Counting and walking both refresh first, which compares the store's count of changes with
 * the one last listed at. Archetypes are tested by type, groups of chunks by shared value, and
 * single rows by their enabled flags.
 */
#include "engine/entities/EntityQuery.h"

#include <algorithm>

namespace Engine
{

EntityQuery::EntityQuery(EntityStore& store, ComponentList all, ComponentList none)
    : m_Store(store), m_All(std::move(all)), m_None(std::move(none))
{
    std::ranges::copy_if(m_All, std::back_inserter(m_Enableable),
                         [](const ComponentType* type) { return type->Kind == ComponentKind::Enableable; });
}

std::int32_t EntityQuery::Count()
{
    Refresh();
    return m_Count;
}

void EntityQuery::SetFilter(const ComponentType& type, const void* value, bool keepEqual)
{
    if (m_Store.m_Walks > 0)
        throw InvalidOperationException("A filter cannot be changed while a query is being walked.");
    m_FilterType = &type;
    m_FilterValue.assign(static_cast<const char*>(value), type.Size);
    m_KeepEqual = keepEqual;
    // An empty m_ListedAt equals no count, so the next Refresh lists anew although the store has
    // not changed.
    m_ListedAt.reset();
}

void EntityQuery::Refresh()
{
    if (m_ListedAt == m_Store.m_Changes)
        return;

    m_Chunks.clear();
    m_Count = 0;
    for (const auto& archetype : m_Store.m_Archetypes)
    {
        if (!Matches(*archetype))
            continue;
        for (const auto& [sharedValues, chunks] : archetype->AllGroups())
        {
            // The chunks of a group have the same shared values, so the first answers for the
            // rest.
            if (!PassesFilter(*chunks.front()))
                continue;
            for (const auto& chunk : chunks)
            {
                QueryChunk& listed = m_Chunks.emplace_back();
                listed.m_Chunk = chunk.get();
                listed.m_BaseIndex = std::exchange(m_Count, m_Count + chunk->Count());
            }
        }
    }
    // Has to wait for the whole list: it needs the total number of rows, and hands out pointers
    // into m_Matches.
    if (!m_Enableable.empty())
        MaskDisabledRows();
    m_ListedAt = m_Store.m_Changes;
}

bool EntityQuery::Matches(const Archetype& archetype) const
{
    const auto has = [&](const ComponentType* type) { return archetype.Find(*type) != nullptr; };
    return std::ranges::all_of(m_All, has) && std::ranges::none_of(m_None, has);
}

bool EntityQuery::PassesFilter(const Chunk& chunk) const
{
    return !m_FilterType || (chunk.SharedBytes(*m_FilterType) == m_FilterValue) == m_KeepEqual;
}

// Turns each base index from a count of rows into a count of matching rows. Chunks of 3 and 2 rows
// come in with bases 0 and 3; if one row of the first is disabled, they leave with 0 and 2, and
// m_Count goes from 5 to 4.
void EntityQuery::MaskDisabledRows()
{
    m_Matches.assign(m_Count, 1);
    m_Count = 0;
    for (QueryChunk& listed : m_Chunks)
    {
        const std::span matches = std::span(m_Matches).subspan(listed.m_BaseIndex, listed.m_Chunk->Count());
        for (const ComponentType* type : m_Enableable)
            std::ranges::transform(matches, listed.m_Chunk->EnabledFlags(*type), matches.begin(), std::logical_and());

        listed.m_Matches = matches.data();
        listed.m_BaseIndex = m_Count;
        m_Count += static_cast<std::int32_t>(std::ranges::count(matches, 1));
    }
}

} // namespace Engine
