#pragma once

#include "engine/core/Delegate.h"

#include <memory>
#include <mutex>
#include <vector>

namespace TqGame::TqTask
{

/// What a pooled item hears from its pool.
class IConcurrentPoolItem : public std::enable_shared_from_this<IConcurrentPoolItem>
{
public:
    virtual ~IConcurrentPoolItem() = default;

    virtual void OnCreate() = 0;
    virtual void OnGet() = 0;
    virtual void OnPut() = 0;

    /// Whether a LimitConcurrentPool may take it back.
    [[nodiscard]] virtual bool Recyclable() const = 0;

protected:
    /// This item as its pool holds it; null for one that no shared_ptr owns.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> Shared()
    {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }
};

/// Free items that any thread may take and give back. An item that is never given back is simply freed.
template <typename T>
class ConcurrentPool
{
public:
    using Factory = Engine::Delegate<std::shared_ptr<T>()>;

    /// Without a factory, items are default-constructed.
    explicit ConcurrentPool(Factory createHandle = nullptr) : m_CreateHandle(std::move(createHandle)) {}

    /// Makes `capacity` free items at once.
    explicit ConcurrentPool(std::int32_t capacity, Factory createHandle = nullptr)
        : ConcurrentPool(std::move(createHandle))
    {
        for (; capacity > 0; --capacity)
            m_Bag.push_back(Create());
    }

    virtual ~ConcurrentPool() = default;

    /// Any free item, or a new one. Never null.
    [[nodiscard]] virtual std::shared_ptr<T> Get()
    {
        std::shared_ptr<T> item = TryTake();
        if (!item)
            item = Create();
        item->OnGet();
        return item;
    }

    /// False for null. Nothing checks that the item is not free already.
    virtual bool Put(std::shared_ptr<T> item)
    {
        if (!item)
            return false;
        item->OnPut();
        const std::scoped_lock lock(m_Mutex);
        m_Bag.push_back(std::move(item));
        return true;
    }

    virtual void Clear()
    {
        std::vector<std::shared_ptr<T>> dropped; // destroyed after the lock is released
        const std::scoped_lock lock(m_Mutex);
        dropped.swap(m_Bag);
    }

    /// Free items.
    [[nodiscard]] virtual std::int32_t Count() const
    {
        const std::scoped_lock lock(m_Mutex);
        return static_cast<std::int32_t>(m_Bag.size());
    }

private:
    std::shared_ptr<T> TryTake()
    {
        const std::scoped_lock lock(m_Mutex);
        if (m_Bag.empty())
            return nullptr;
        std::shared_ptr<T> item = std::move(m_Bag.back());
        m_Bag.pop_back();
        return item;
    }

    std::shared_ptr<T> Create() const
    {
        static_assert(std::derived_from<T, IConcurrentPoolItem>);
        std::shared_ptr<T> item;
        if (m_CreateHandle)
            item = m_CreateHandle();
        else if constexpr (std::is_default_constructible_v<T>)
            item = std::make_shared<T>();
        Engine::Deref(item, "new pool item").OnCreate();
        return item;
    }

    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<T>> m_Bag;
    Factory m_CreateHandle;
};

} // namespace TqGame::TqTask
