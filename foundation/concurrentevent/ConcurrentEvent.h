#pragma once

#include "foundation/concurrentevent/ConcurrentEventCenter.h"

namespace TqGame::ConcurrentEvent
{

/// Base of a pooled event; `T` is the class that derives from it. Take one with Get, fill it in and Call it.
template <typename T>
class CONCURRENT_EVENT : public IConcurrentEvent, public TqTask::ConcurrentPoolItem<T>
{
public:
    ~CONCURRENT_EVENT() override = 0;

    static void ClearAll() { TqTask::ConcurrentPoolItem<T>::Clear(); }

    static void AddListener(IConcurrentEventCenter& center, ConcurrentEventCallBack<T> callback,
                            std::int32_t priority = 0)
    {
        center.AddListener<T>(std::move(callback), priority);
    }

    static void RemoveListener(IConcurrentEventCenter& center, const ConcurrentEventCallBack<T>& callback)
    {
        center.RemoveListener<T>(callback);
    }

    /// With `autoRelease` it is back in its pool afterwards, and must not be used.
    virtual void Call(IConcurrentEventCenter& center, bool autoRelease = true)
    {
        center.Call<T>(static_cast<T*>(this));
        if (autoRelease)
            this->Release();
    }
};

template <typename T>
CONCURRENT_EVENT<T>::~CONCURRENT_EVENT() = default;

/// The same, on the common center.
template <typename T>
class COMMON_CONCURRENT_EVENT : public CONCURRENT_EVENT<T>
{
public:
    ~COMMON_CONCURRENT_EVENT() override = 0;

    using CONCURRENT_EVENT<T>::AddListener;
    using CONCURRENT_EVENT<T>::RemoveListener;
    using CONCURRENT_EVENT<T>::Call;

    [[nodiscard]] static IConcurrentEventCenter& EventCenter() { return ConcurrentEventUtils::CommonEventCenter(); }

    static void AddListener(ConcurrentEventCallBack<T> callback, std::int32_t priority = 0)
    {
        AddListener(EventCenter(), std::move(callback), priority);
    }

    static void RemoveListener(const ConcurrentEventCallBack<T>& callback) { RemoveListener(EventCenter(), callback); }

    virtual void Call(bool autoRelease = true) { Call(EventCenter(), autoRelease); }
};

template <typename T>
COMMON_CONCURRENT_EVENT<T>::~COMMON_CONCURRENT_EVENT() = default;

} // namespace TqGame::ConcurrentEvent
