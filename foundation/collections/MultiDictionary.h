#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace TqGame::Collections
{

/// A map from a key to any number of values, kept in the order they were added.
template <typename TKey, typename TValue>
class MultiDictionary
{
public:
    /// A place among one key's values. It stays safe to use after that key is removed.
    class Node
    {
    public:
        explicit operator bool() const { return m_Values != nullptr; }

    private:
        friend MultiDictionary;

        std::shared_ptr<const std::vector<TValue>> m_Values;
        std::size_t m_Next = 0;
    };

    void Add(const TKey& key, TValue item)
    {
        auto& values = m_Map[key];
        if (!values)
            values = std::make_shared<std::vector<TValue>>();
        values->push_back(std::move(item));
    }

    /// Drops the key with all its values.
    bool Remove(const TKey& key) { return m_Map.erase(key) > 0; }
    void Clear() { m_Map.clear(); }

    bool TryGetFirstValue(const TKey& key, TValue& item, Node& node) const
    {
        node = {};
        if (const auto found = m_Map.find(key); found != m_Map.end())
            node.m_Values = found->second;
        return TryGetNextValue(item, node);
    }

    /// Past the last value, `item` is the default value and `node` is none.
    bool TryGetNextValue(TValue& item, Node& node) const
    {
        if (node && node.m_Next < node.m_Values->size())
        {
            item = (*node.m_Values)[node.m_Next++];
            return true;
        }
        item = {};
        node = {};
        return false;
    }

private:
    std::unordered_map<TKey, std::shared_ptr<std::vector<TValue>>> m_Map;
};

} // namespace TqGame::Collections
