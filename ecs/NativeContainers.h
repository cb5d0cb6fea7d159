#pragma once

#include "engine/core/Exception.h"
#include "engine/core/Format.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// Small containers for jobs. A copy refers to the same memory, which goes when the last copy is disposed or ends. Only
// the Concurrent views are for several threads at once. Using a disposed one is a NullReferenceException, and a bad
// index or size an ArgumentOutOfRangeException.
namespace TqGame::TqEcs
{

class NativeCounter
{
public:
    /// Both return the value after the change, so a job that gets n from Increment owns slot n - 1.
    class Concurrent
    {
    public:
        std::int32_t Increment() const { return ++*m_Counter; }
        std::int32_t Decrement() const { return --*m_Counter; }

    private:
        friend class NativeCounter;

        std::shared_ptr<std::atomic<std::int32_t>> m_Counter;
        explicit Concurrent(decltype(m_Counter) counter) : m_Counter(std::move(counter)) {}
    };

    [[nodiscard]] std::int32_t Count() const { return Cell(); }
    void SetCount(std::int32_t count) { Cell() = count; }

    /// Both return the value before the change.
    std::int32_t Increment() { return Cell()++; }
    std::int32_t Decrement() { return Cell()--; }

    [[nodiscard]] Concurrent ToConcurrent() const { return Concurrent({m_Counter, &Cell()}); }
    [[nodiscard]] bool IsCreated() const { return m_Counter != nullptr; }
    void Dispose() { m_Counter.reset(); }

private:
    [[nodiscard]] std::atomic<std::int32_t>& Cell() const { return Engine::Deref(m_Counter, "counter"); }

    std::shared_ptr<std::atomic<std::int32_t>> m_Counter = std::make_shared<std::atomic<std::int32_t>>(0);
};

class NativeMultiCounter
{
public:
    class Concurrent;

    explicit NativeMultiCounter(std::int32_t count);

    /// Zeroes the caller's memory and counts in it.
    explicit NativeMultiCounter(std::span<std::int32_t> externalData);

    void Reset();
    void Increment(std::int32_t index) { ++Cell(index); }
    [[nodiscard]] std::int32_t Get(std::int32_t index) const { return Cell(index); }
    void Set(std::int32_t index, std::int32_t value) { Cell(index) = value; }

    [[nodiscard]] Concurrent ToConcurrent() const;
    [[nodiscard]] bool IsCreated() const { return m_Counters.data() != nullptr; }
    void Dispose();

private:
    [[nodiscard]] std::atomic_ref<std::int32_t> Cell(std::int32_t index) const
    {
        return std::atomic_ref(m_Counters[Engine::CheckIndex(index, m_Counters.size())]);
    }

    std::shared_ptr<std::int32_t[]> m_Owned;
    std::span<std::int32_t> m_Counters;
};

class NativeMultiCounter::Concurrent
{
public:
    explicit Concurrent(NativeMultiCounter counters) : m_Counters(std::move(counters)) {}

    /// Both return the value after the change.
    std::int32_t Increment(std::int32_t index) const { return ++m_Counters.Cell(index); }
    std::int32_t Decrement(std::int32_t index) const { return --m_Counters.Cell(index); }
    [[nodiscard]] std::int32_t Get(std::int32_t index) const { return m_Counters.Get(index); }

private:
    NativeMultiCounter m_Counters;
};

/// A pool of free indices with a fixed capacity. Despite its name, the last in is the first out.
class NativeQueueEx
{
public:
    class Concurrent;

    explicit NativeQueueEx(std::int32_t capacity);

    void Clear();

    /// Makes every index below the capacity free.
    void CreateIndics();

    /// Appends the other's elements.
    void CopyFrom(const NativeQueueEx& other);

    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(Stack().Count); }
    [[nodiscard]] std::int32_t* GetPtr() const { return m_Stack ? m_Stack->Buffer.data() : nullptr; }

    [[nodiscard]] Concurrent ToConcurrent() const;
    [[nodiscard]] bool IsCreated() const { return m_Stack != nullptr; }
    void Dispose() { m_Stack.reset(); }

private:
    struct Storage
    {
        std::mutex Mutex; ///< Makes an element and its count one change.
        std::vector<std::int32_t> Buffer;
        std::size_t Count = 0;
    };

    [[nodiscard]] Storage& Stack() const { return Engine::Deref(m_Stack, "queue"); }

    std::shared_ptr<Storage> m_Stack = std::make_shared<Storage>();
};

class NativeQueueEx::Concurrent
{
public:
    explicit Concurrent(NativeQueueEx queue) : m_Queue(std::move(queue)) {}

    void Enqueue(std::int32_t element) const;

    /// -1 when it is empty.
    std::int32_t Dequeue() const;

private:
    NativeQueueEx m_Queue;
};

namespace Detail
{
[[nodiscard]] std::size_t CheckLength(std::int64_t length);
}

/// A rectangle of values, zero at first, stored column by column.
template <typename T>
    requires std::is_trivially_copyable_v<T>
class NativeArray2D
{
public:
    NativeArray2D(std::int32_t width, std::int32_t height)
        : m_Width(Detail::CheckLength(width)),
          m_Height(Detail::CheckLength(height)),
          m_Buffer(std::make_shared<T[]>(Detail::CheckLength(std::int64_t{width} * height)))
    {
    }

    [[nodiscard]] std::int32_t Width() const { return static_cast<std::int32_t>(m_Width); }
    [[nodiscard]] std::int32_t Height() const { return static_cast<std::int32_t>(m_Height); }

    [[nodiscard]] T& operator()(std::int32_t x, std::int32_t y) const
    {
        return m_Buffer[Engine::CheckIndex(x, m_Width) * m_Height + Engine::CheckIndex(y, m_Height)];
    }

    [[nodiscard]] std::vector<T> ToArray() const { return {m_Buffer.get(), m_Buffer.get() + m_Width * m_Height}; }
    [[nodiscard]] std::string ToString() const { return Engine::Format("Width = {0} Height = {1}", Width(), Height()); }
    [[nodiscard]] bool IsCreated() const { return m_Buffer != nullptr; }

    void Dispose()
    {
        m_Buffer.reset();
        m_Width = m_Height = 0;
    }

private:
    std::size_t m_Width;
    std::size_t m_Height;
    std::shared_ptr<T[]> m_Buffer;
};

/// What a debugger shows of an array.
template <typename T>
struct NativeArray2DDebugView
{
    [[nodiscard]] std::vector<T> Items() const { return m_Array.ToArray(); }

    NativeArray2D<T> m_Array;
};

/// A truth value of four bytes.
struct boolean
{
    constexpr boolean(std::int32_t value = 0) : Value(value != 0) {}

    constexpr operator bool() const { return Value != 0; }
    constexpr bool operator==(const boolean&) const = default;
    constexpr bool operator==(bool other) const { return (Value != 0) == other; }

    [[nodiscard]] constexpr std::int32_t GetHashCode() const { return Value; }
    [[nodiscard]] std::string ToString() const { return Value != 0 ? "true" : "false"; }

    std::int32_t Value;
};

} // namespace TqGame::TqEcs
