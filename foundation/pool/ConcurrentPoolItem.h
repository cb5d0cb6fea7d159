#pragma once

#include "foundation/pool/ConcurrentPool.h"

#include <atomic>

namespace TqGame::TqTask
{

/// Gives the class `T` that derives from it a pool of its own. An item is Recyclable while it is free.
template <typename T>
class ConcurrentPoolItem : public IConcurrentPoolItem
{
public:
    [[nodiscard]] static std::shared_ptr<T> Get() { return Pool().Get(); }
    static void Clear() { Pool().Clear(); }
    [[nodiscard]] static std::int32_t Count() { return Pool().Count(); }

    /// Gives it back. It must not be used afterwards.
    virtual void Release() { Pool().Put(Shared<T>()); }

    void OnCreate() override {}
    void OnGet() override { SetRecyclable(false); }
    void OnPut() override { SetRecyclable(true); }
    [[nodiscard]] bool Recyclable() const override { return m_Recyclable; }

protected:
    ConcurrentPoolItem() = default;

    virtual void SetRecyclable(bool recyclable) { m_Recyclable = recyclable; }

private:
    static ConcurrentPool<T>& Pool()
    {
        static ConcurrentPool<T> sPool;
        return sPool;
    }

    std::atomic<bool> m_Recyclable = false;
};

} // namespace TqGame::TqTask
