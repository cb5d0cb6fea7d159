/*
 * Implements a set of integer counters and a bounded integer container that, despite its name, is
 * last in, first out. The container's buffer keeps its size as capacity, while Count marks how
 * much is in use. Enqueue and Dequeue of Concurrent hold the mutex; Clear, CreateIndics and
 * CopyFrom do not, so they must not overlap with them.
 */
#include "ecs/NativeContainers.h"

#include <algorithm>
#include <numeric>
#include <utility>

using namespace Engine;

namespace TqGame::TqEcs
{

std::size_t Detail::CheckLength(std::int64_t length)
{
    if (length < 0 || !std::in_range<std::int32_t>(length))
        throw ArgumentOutOfRangeException(Format("A container cannot have {0} elements.", length));
    return static_cast<std::size_t>(length);
}

NativeMultiCounter::NativeMultiCounter(std::int32_t count)
    : m_Owned(std::make_shared<std::int32_t[]>(Detail::CheckLength(count))), m_Counters(m_Owned.get(), count)
{
}

NativeMultiCounter::NativeMultiCounter(std::span<std::int32_t> externalData) : m_Counters(externalData)
{
    // Wipes whatever the caller's memory held. That memory is not owned here and has to outlive
    // the counter.
    Reset();
}

void NativeMultiCounter::Reset()
{
    std::ranges::fill(m_Counters, 0);
}

NativeMultiCounter::Concurrent NativeMultiCounter::ToConcurrent() const
{
    return Concurrent(*this);
}

void NativeMultiCounter::Dispose()
{
    m_Owned.reset();
    // Left in place, the span could point at freed memory; once empty, it makes Reset do nothing.
    m_Counters = {};
}

NativeQueueEx::NativeQueueEx(std::int32_t capacity)
{
    m_Stack->Buffer.resize(Detail::CheckLength(capacity));
}

void NativeQueueEx::Clear()
{
    std::ranges::fill(Stack().Buffer, 0);
    Stack().Count = 0;
}

// Fills the container with every index below its capacity. With a capacity of 4, Dequeue then
// hands out 3, 2, 1, 0.
void NativeQueueEx::CreateIndics()
{
    Storage& stack = Stack();
    std::iota(stack.Buffer.begin(), stack.Buffer.end(), 0);
    stack.Count = stack.Buffer.size();
}

void NativeQueueEx::CopyFrom(const NativeQueueEx& other)
{
    Storage& stack = Stack();
    const std::size_t count = other.Stack().Count;
    // Checked before anything is written: with a capacity of 8 and 5 in use, 3 more fit and 4
    // throw.
    if (count > stack.Buffer.size() - stack.Count)
        throw ArgumentOutOfRangeException("The other queue's elements do not fit.");
    std::copy_n(other.GetPtr(), count, GetPtr() + stack.Count);
    stack.Count += count;
}

NativeQueueEx::Concurrent NativeQueueEx::ToConcurrent() const
{
    return Concurrent(*this);
}

void NativeQueueEx::Concurrent::Enqueue(std::int32_t element) const
{
    Storage& stack = m_Queue.Stack();
    const std::scoped_lock lock(stack.Mutex);
    stack.Buffer[CheckIndex(m_Queue.Count(), stack.Buffer.size())] = element;
    ++stack.Count;
}

std::int32_t NativeQueueEx::Concurrent::Dequeue() const
{
    Storage& stack = m_Queue.Stack();
    const std::scoped_lock lock(stack.Mutex);
    // An empty container gives -1, so a stored -1 cannot be told apart from it.
    return stack.Count > 0 ? stack.Buffer[--stack.Count] : -1;
}

} // namespace TqGame::TqEcs
