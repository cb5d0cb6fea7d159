#pragma once

#include "engine/core/ConcurrentQueue.h"
#include "foundation/pool/ConcurrentPool.h"
#include "foundation/utils/Logger.h"

#include <atomic>
#include <limits>

namespace TqGame::TqTask
{

/// A pool whose items come back by themselves: a holder marks its item Recyclable instead of calling Put, and the
/// pool looks for such items once `Capacity` are out. The capacity is soft; it grows when nothing can be reclaimed.
template <typename T>
class LimitConcurrentPool : public ConcurrentPool<T>
{
public:
    explicit LimitConcurrentPool(std::int32_t limitCount) { SetCapacity(limitCount); }

    [[nodiscard]] std::int32_t UsingCount() const { return m_UsingItemCount; }
    [[nodiscard]] std::int32_t Capacity() const { return m_Capacity; }

    /// It can only grow; anything else is logged and ignored.
    void SetCapacity(std::int32_t capacity)
    {
        if (capacity <= 0)
            Logger::LogError("不能将容量设置为 0 ！");
        else if (capacity < m_Capacity)
            Logger::LogError(Engine::Format("容量需要大于 {0} !", Capacity()));
        else
            m_Capacity = capacity;
    }

    [[nodiscard]] std::shared_ptr<T> Get() override
    {
        if (m_UsingItemCount >= m_Capacity)
        {
            Recycle(k_ReclaimBatch);
            if (this->Count() == 0)
                Logger::LogWarning(Engine::Format("[LimitConcurrentPool] 对象池已耗尽！容量：{0}", ++m_Capacity));
        }

        std::shared_ptr<T> item = ConcurrentPool<T>::Get();
        m_UsingItems.Enqueue(item);
        ++m_UsingItemCount;
        return item;
    }

    bool Put(std::shared_ptr<T> item) override
    {
        const bool taken = ConcurrentPool<T>::Put(std::move(item));
        if (taken)
            --m_UsingItemCount;
        return taken;
    }

    void Clear() override
    {
        ConcurrentPool<T>::Clear();
        m_UsingItemCount = 0;
        m_UsingItems.Clear();
    }

    /// Looks at up to `maxCount` of the items that are out, oldest first, and takes back the recyclable ones.
    void Recycle(std::int32_t maxCount = std::numeric_limits<std::int32_t>::max())
    {
        for (auto left = std::min<std::int64_t>(m_UsingItems.Count(), maxCount); left > 0; --left)
        {
            std::optional<std::shared_ptr<T>> item = m_UsingItems.TryDequeue();
            if (item && (*item)->Recyclable())
                Put(std::move(*item));
            else if (item)
                m_UsingItems.Enqueue(std::move(*item));
        }
    }

private:
    static constexpr std::int32_t k_LeastCapacity = 4;
    static constexpr std::int32_t k_ReclaimBatch = 100;

    std::atomic<std::int32_t> m_Capacity = k_LeastCapacity;
    Engine::ConcurrentQueue<std::shared_ptr<T>> m_UsingItems;
    std::atomic<std::int32_t> m_UsingItemCount = 0;
};

} // namespace TqGame::TqTask
