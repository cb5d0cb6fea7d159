#pragma once

#include "engine/core/Exception.h"
#include "foundation/collections/WalkTable.h"

namespace TqGame::Collections
{

/// A map that may be changed while it is walked, by the rules of UpdateSet. A walk hands over a copy of the value,
/// so an action may remove the very entry it is called for.
template <typename TKey, typename TValue>
class UpdateMap
{
public:
    [[nodiscard]] std::int32_t Count() const { return m_Table.Count(); }
    [[nodiscard]] bool ContainsKey(const TKey& key) const { return m_Table.Find(key) != nullptr; }

    /// Views in no defined order, for reading only.
    [[nodiscard]] auto Keys() const { return m_Table.Present() | std::views::keys; }
    [[nodiscard]] auto Values() const
    {
        return m_Table.Present() |
               std::views::transform([](const auto& node) -> auto& { return *node.second.Content; });
    }

    [[nodiscard]] std::optional<TValue> TryGetValue(const TKey& key) const
    {
        const TValue* value = m_Table.Find(key);
        return value ? std::optional(*value) : std::nullopt;
    }

    [[nodiscard]] const TValue& operator[](const TKey& key) const
    {
        const TValue* value = m_Table.Find(key);
        if (value == nullptr)
            throw Engine::KeyNotFoundException("The key is not in the map.");
        return *value;
    }

    /// Replaces the key's value in its place, or adds the key.
    void Set(const TKey& key, TValue value) { m_Table.Set(key, std::move(value)); }

    void Add(const TKey& key, TValue value)
    {
        if (ContainsKey(key))
            throw Engine::ArgumentException("The key is already in the map.");
        Set(key, std::move(value));
    }

    bool Remove(const TKey& key) { return m_Table.Remove(key); }
    void Clear() { m_Table.Clear(); }

    /// Calls `action(key, value)`.
    template <typename Action>
    void Update(Action&& action)
    {
        m_Table.Walk([&](const TKey& key, TValue value) { Detail::CallIfSet(action, key, value); });
    }

    template <typename Action>
    void UpdateKey(Action&& action)
    {
        m_Table.Walk([&](const TKey& key, const TValue&) { Detail::CallIfSet(action, key); });
    }

    template <typename Action>
    void UpdateValue(Action&& action)
    {
        m_Table.Walk([&](const TKey&, TValue value) { Detail::CallIfSet(action, value); });
    }

private:
    Detail::WalkTable<TKey, TValue> m_Table;
};

} // namespace TqGame::Collections
