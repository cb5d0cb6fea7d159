/*
 * Pairs a vector, which gives order and indexed access, with a hash map from each element to its
 * position in that vector. Every change updates both, so that looking up an element and indexing
 * with the result leads back to it. Each change also raises a version number, which enumerators
 * compare with the one they started from. Elements need a std::hash and equality, and are stored
 * twice, once in each container.
 */
#pragma once

#include "engine/core/Exception.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace TqGame::Collections
{

/// A list of distinct elements with constant-time lookup and removal. The price is order: a removal moves the last
/// element into the gap. An operation that is refused leaves the set as it was.
template <typename T>
class IndexedSet
{
public:
    /// Walks the elements in their current order, and fails if the set changes meanwhile.
    class Enumerator
    {
    public:
        explicit Enumerator(const IndexedSet& set) : m_Set(&set), m_Version(set.m_Version) {}

        const T& operator*() const { return (*m_Set)[m_Index]; }
        bool operator==(std::default_sentinel_t) const { return m_Index >= m_Set->Count(); }

        // The version is checked only on advancing, so a loop body that changes the set and then
        // breaks out does not throw, while one that changes it at the last element does.
        Enumerator& operator++()
        {
            if (m_Version != m_Set->m_Version)
                throw Engine::InvalidOperationException("The set was changed while it was being walked.");
            ++m_Index;
            return *this;
        }

    private:
        const IndexedSet* m_Set;
        std::uint32_t m_Version;
        std::int32_t m_Index = 0;
    };

    [[nodiscard]] Enumerator GetEnumerator() const { return Enumerator(*this); }
    [[nodiscard]] Enumerator begin() const { return GetEnumerator(); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(m_List.size()); }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    [[nodiscard]] bool Contains(const T& item) const { return m_Dictionary.contains(item); }
    [[nodiscard]] const T& operator[](std::int32_t index) const
    {
        return m_List[Engine::CheckIndex(index, m_List.size())];
    }

    /// -1 when it is absent.
    [[nodiscard]] std::int32_t IndexOf(const T& item) const
    {
        const auto found = m_Dictionary.find(item);
        return found == m_Dictionary.end() ? -1 : found->second;
    }

    // Putting back an element equal to the one at `index` is allowed; one that sits at another
    // position is a duplicate.
    void Set(std::int32_t index, T value)
    {
        const T& old = (*this)[index];
        if (Contains(value) && IndexOf(value) != index)
            ThrowDuplicate();
        // Must come before Place: `old` refers to the slot that Place overwrites, and when `value`
        // equals it, erasing afterwards would drop the new entry.
        m_Dictionary.erase(old);
        Place(index, std::move(value));
    }

    void Add(const T& item)
    {
        if (!AddUnique(item))
            ThrowDuplicate();
    }

    bool AddUnique(const T& item)
    {
        // The count before the push is the position the element is about to get: with three
        // elements present, it is stored as 3.
        if (!m_Dictionary.try_emplace(item, Count()).second)
            return false;
        m_List.push_back(item);
        ++m_Version;
        return true;
    }

    [[noreturn]] void Insert(std::int32_t /*index*/, const T& /*item*/)
    {
        throw Engine::NotSupportedException(
            "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }

    bool Remove(const T& item)
    {
        const std::int32_t index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

    void RemoveAt(std::int32_t index)
    {
        m_Dictionary.erase((*this)[index]);
        // Removing index 0 of A, B, C moves C there and maps it to 0, giving C, B. For the last
        // element the move is skipped, since Place would enter the key just erased again.
        if (index != Count() - 1)
            Place(index, std::move(m_List.back()));
        m_List.pop_back();
        ++m_Version;
    }

    template <std::predicate<const T&> Match>
    void RemoveAll(Match match)
    {
        for (std::int32_t index = 0; index < Count();)
        {
            // The index stays put after a removal, because an untested element has moved into the
            // gap. Dropping the even numbers from 1, 2, 3, 4 goes through 1, 4, 3 to 1, 3. `item`
            // is a copy because the removal overwrites its slot.
            if (const T item = (*this)[index]; match(item))
                Remove(item);
            else
                ++index;
        }
    }

    void Clear()
    {
        m_List.clear();
        m_Dictionary.clear();
        ++m_Version;
    }

    /// The comparison answers below, at or above 0.
    template <std::invocable<const T&, const T&> Comparison>
    void Sort(Comparison sortLayoutFunction)
    {
        // A merge sort, since it stays in bounds even when the comparison contradicts itself.
        std::vector<T> sorted = m_List;
        // Sorting a copy leaves the set untouched if the comparison throws.
        std::ranges::stable_sort(sorted, [&](const T& a, const T& b) { return sortLayoutFunction(a, b) < 0; });
        for (std::int32_t index = 0; index < std::min<std::ptrdiff_t>(Count(), std::ssize(sorted)); ++index)
            Place(index, std::move(sorted[index]));
    }

    void CopyTo(std::span<T> array, std::int32_t arrayIndex) const
    {
        // The extra 1 admits an index just past the end, where an empty set can still be copied.
        // With 5 slots and index 3, up to 2 elements fit.
        const std::span<T> target = array.subspan(Engine::CheckIndex(arrayIndex, array.size() + 1));
        if (target.size() < m_List.size())
            throw Engine::ArgumentException("The array is too short for the set.");
        std::ranges::copy(m_List, target.begin());
    }

private:
    [[noreturn]] static void ThrowDuplicate() { throw Engine::ArgumentException("The element is already in the set."); }

    // Does not erase the element it replaces from the map; the caller sees to that. Sort need not,
    // as it puts the same elements back.
    void Place(std::int32_t index, T value)
    {
        // The key is copied into the map first, since the next line moves `value` away.
        m_Dictionary.insert_or_assign(value, index);
        m_List[index] = std::move(value);
        ++m_Version;
    }

    std::vector<T> m_List;
    std::unordered_map<T, std::int32_t> m_Dictionary; ///< Each element's position in m_List.
    std::uint32_t m_Version = 0;
};

} // namespace TqGame::Collections
