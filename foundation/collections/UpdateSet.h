#pragma once

#include "foundation/collections/WalkTable.h"

#include <variant>

namespace TqGame::Collections
{

/// A set that may be changed while it is walked. A walk visits each present element once, in the order of first
/// insertion: one added meanwhile is visited by the same walk, one removed before its turn is not. Walks may nest.
///
/// A removed element keeps its place, and the set keeps its copy of it, until a later walk or Clear drops it. The
/// set itself must outlive its walks.
template <typename T>
class UpdateSet
{
public:
    [[nodiscard]] std::int32_t Count() const { return m_Table.Count(); }
    [[nodiscard]] bool Contains(const T& item) const { return m_Table.Find(item) != nullptr; }

    /// A view in no defined order, for reading only.
    [[nodiscard]] auto Values() const { return m_Table.Present() | std::views::keys; }

    void Add(const T& item) { m_Table.Set(item, {}); }
    bool Remove(const T& item) { return m_Table.Remove(item); }
    void Clear() { m_Table.Clear(); }

    /// Calls `action(element)`. An exception from it ends the walk and leaves the set sound.
    template <typename Action>
    void Update(Action&& action)
    {
        m_Table.Walk([&](const T& item, std::monostate) { Detail::CallIfSet(action, item); });
    }

private:
    Detail::WalkTable<T, std::monostate> m_Table;
};

} // namespace TqGame::Collections
