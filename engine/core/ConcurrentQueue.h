#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine
{

/// An unbounded queue for any number of threads. Order is first in, first out across all producers, and the ring
/// keeps its capacity, so a warm queue allocates nothing.
template <typename T>
class ConcurrentQueue
{
public:
    void Enqueue(T item)
    {
        const std::scoped_lock lock(m_Mutex);
        if (m_Count == m_Ring.size())
            Grow();
        At(m_Count++).emplace(std::move(item));
    }

    [[nodiscard]] std::optional<T> TryDequeue()
    {
        const std::scoped_lock lock(m_Mutex);
        if (m_Count == 0)
            return std::nullopt;
        std::optional<T> item = std::exchange(At(0), std::nullopt);
        ++m_Head;
        --m_Count;
        return item;
    }

    /// Drops the items that are queued now. They are destroyed outside the lock.
    void Clear()
    {
        for (std::size_t left = Count(); left > 0 && TryDequeue(); --left)
        {
        }
    }

    [[nodiscard]] std::size_t Count() const
    {
        const std::scoped_lock lock(m_Mutex);
        return m_Count;
    }

    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    static constexpr std::size_t k_FirstCapacity = 16;

    std::optional<T>& At(std::size_t index) { return m_Ring[(m_Head + index) & (m_Ring.size() - 1)]; }

    void Grow()
    {
        std::vector<std::optional<T>> ring(std::max(k_FirstCapacity, m_Ring.size() * 2));
        for (std::size_t i = 0; i < m_Count; ++i)
            ring[i] = std::move(At(i));
        m_Ring.swap(ring);
        m_Head = 0;
    }

    mutable std::mutex m_Mutex;
    std::vector<std::optional<T>> m_Ring; ///< Its size is a power of two.
    std::size_t m_Head = 0;
    std::size_t m_Count = 0;
};

} // namespace Engine
