#pragma once

#include "engine/core/ScopeExit.h"

#include <cstdint>
#include <optional>
#include <ranges>
#include <unordered_map>
#include <vector>

namespace TqGame::Collections::Detail
{

/// What UpdateSet and UpdateMap are made of: a hash table whose nodes are also listed in walk order.
///
/// Removing a key only empties its node. The node stays, and with it the key's place, until an outermost walk finds
/// it empty. So nothing moves under a walk, and a walk needs neither a hash lookup nor a copy of the key.
template <typename Key, typename Value>
class WalkTable
{
public:
    WalkTable() = default;
    WalkTable(const WalkTable&) = delete;
    WalkTable& operator=(const WalkTable&) = delete;

    [[nodiscard]] std::int32_t Count() const { return m_Count; }

    [[nodiscard]] const Value* Find(const Key& key) const
    {
        const auto found = m_Nodes.find(key);
        return found != m_Nodes.end() && found->second.Content ? &*found->second.Content : nullptr;
    }

    /// The present (key, slot) pairs, in no defined order.
    [[nodiscard]] auto Present() const
    {
        return m_Nodes | std::views::filter([](const Node& node) { return node.second.Content.has_value(); });
    }

    void Set(const Key& key, Value value)
    {
        Node& node = *m_Nodes.try_emplace(key).first;
        if (std::exchange(node.second.Content, std::move(value)))
            return;
        ++m_Count;

        // A walk in progress may have passed the key's old place while it was absent, so it is listed once more.
        if (node.second.Listings == 0 || m_Depth > 0)
        {
            m_Order.push_back(&node);
            ++node.second.Listings;
        }
    }

    bool Remove(const Key& key)
    {
        const auto found = m_Nodes.find(key);
        if (found == m_Nodes.end() || !found->second.Content)
            return false;
        --m_Count;
        return std::exchange(found->second.Content, std::nullopt).has_value();
    }

    void Clear()
    {
        m_Count = 0;
        m_Order.clear();
        if (m_Depth == 0)
        {
            [[maybe_unused]] const auto dropped = std::exchange(m_Nodes, {}); // their destructors find it empty
            return;
        }

        // The walks in progress hold nodes, so only the values go now.
        m_ClearedInWalk = true;
        std::vector<std::optional<Value>> dropped;
        for (auto& [key, slot] : m_Nodes)
        {
            slot.Listings = 0;
            dropped.push_back(std::exchange(slot.Content, std::nullopt));
        }
    }

    /// Calls `visit(key, value)`. The key stays valid throughout the call; the value only until it is removed.
    template <typename Visit>
    void Walk(Visit visit)
    {
        if (m_Count == 0)
            return;
        if (m_Depth > 0)
            return WalkNested(visit);

        m_Skipped.clear();
        {
            ++m_Depth;
            const Engine::ScopeExit leave([this] { --m_Depth; });
            const std::uint64_t walk = ++m_Walks;
            for (std::size_t position = 0; position < m_Order.size(); ++position)
            {
                auto& [key, slot] = *m_Order[position];
                if (slot.Content && std::exchange(slot.LastWalk, walk) != walk) [[likely]]
                    visit(key, *slot.Content);
                else
                    m_Skipped.push_back(position);
            }
        }
        if (m_ClearedInWalk || !m_Skipped.empty())
            Compact();
    }

private:
    struct Slot
    {
        std::optional<Value> Content; ///< Empty while the key is absent.
        std::uint32_t Listings = 0;   ///< How often m_Order points at it.
        std::uint64_t LastWalk = 0;   ///< The walk that visited it last.
    };
    using Nodes = std::unordered_map<Key, Slot>;
    using Node = typename Nodes::value_type;

    /// Borrows the nodes' visited marks from the walks around it, and puts them back.
    template <typename Visit>
    void WalkNested(Visit& visit)
    {
        ++m_Depth;
        const Engine::ScopeExit leave([this, firstMark = m_OuterMarks.size()] {
            for (; m_OuterMarks.size() > firstMark; m_OuterMarks.pop_back())
                m_OuterMarks.back().first->LastWalk = m_OuterMarks.back().second;
            --m_Depth;
        });

        const std::uint64_t walk = ++m_Walks;
        for (std::size_t position = 0; position < m_Order.size(); ++position)
        {
            auto& [key, slot] = *m_Order[position];
            if (!slot.Content || slot.LastWalk == walk)
                continue;
            m_OuterMarks.emplace_back(&slot, std::exchange(slot.LastWalk, walk));
            visit(key, *slot.Content);
        }
    }

    /// Drops the listings that the outermost walk skipped, and the nodes that have none left.
    void Compact()
    {
        if (std::exchange(m_ClearedInWalk, false))
        {
            for (auto node = m_Nodes.begin(); node != m_Nodes.end();)
            {
                if (const auto current = node++; current->second.Listings == 0)
                    m_Dropped.push_back(m_Nodes.extract(current));
            }
        }
        else
        {
            for (const std::size_t position : m_Skipped)
            {
                if (Node& node = *std::exchange(m_Order[position], nullptr); --node.second.Listings == 0)
                    m_Dropped.push_back(m_Nodes.extract(node.first));
            }
            std::erase(m_Order, nullptr);
        }

        // Last, and one by one: a key's destructor may use this table.
        while (!m_Dropped.empty())
        {
            const auto node = std::move(m_Dropped.back());
            m_Dropped.pop_back();
        }
    }

    Nodes m_Nodes;
    std::vector<Node*> m_Order;
    std::int32_t m_Count = 0;
    std::int32_t m_Depth = 0; ///< Walks in progress.
    std::uint64_t m_Walks = 0;
    bool m_ClearedInWalk = false;

    // Scratch, kept for its capacity.
    std::vector<std::size_t> m_Skipped;
    std::vector<std::pair<Slot*, std::uint64_t>> m_OuterMarks;
    std::vector<typename Nodes::node_type> m_Dropped;
};

/// Calls a walk's action unless it is none: nullptr, or an empty delegate.
template <typename Action, typename... Args>
void CallIfSet(Action& action, const Args&... args)
{
    if constexpr (!std::is_null_pointer_v<std::remove_cv_t<Action>>)
    {
        if constexpr (requires { action.operator bool(); })
        {
            if (!action)
                return;
        }
        action(args...);
    }
}

} // namespace TqGame::Collections::Detail
