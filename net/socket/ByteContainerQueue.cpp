/*
 * Hands byte chunks from one thread to another through a fixed ring of slots allocated up front.
 * One mutex guards the head, the count and the disposed flag, and one condition variable wakes
 * either side. Chunks are copied in behind the newest and out from the oldest, so their order is
 * kept.
 */
#include "net/socket/ByteContainerQueue.h"

#include <algorithm>

namespace TqGame::Net::Collections
{

void ByteContainer::Write(std::span<const std::byte> bytes)
{
    if (bytes.size() > m_Bytes.size())
        throw Engine::ArgumentException("The chunk is larger than a slot.");
    m_Length = bytes.size();
    std::ranges::copy(bytes, m_Bytes.begin());
}

std::span<std::byte> ByteContainer::Read(std::span<std::byte> bytes) const
{
    if (bytes.size() < m_Length)
        throw Engine::ArgumentException("The chunk is larger than its destination.");
    std::copy_n(m_Bytes.begin(), m_Length, bytes.begin());
    return bytes.first(m_Length);
}

ByteContainerQueue::ByteContainerQueue(std::size_t capacity)
    : m_Containers(capacity, ByteContainer(Const::BYTES_LENGTH))
{
}

void ByteContainerQueue::Enqueue(std::span<const std::byte> bytes)
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Disposed || m_Count < m_Containers.size(); });
    if (m_Disposed)
        throw Exceptions::ByteContainerQueueDisposedException();

    // With 5 slots, head 3 and count 4, the chunk goes to slot (3 + 4) % 5 = 2. It is counted only
    // after the copy, so one too large throws and leaves the ring unchanged.
    m_Containers[(m_Head + m_Count) % m_Containers.size()].Write(bytes);
    ++m_Count;
    m_Changed.notify_one();
}

std::span<std::byte> ByteContainerQueue::Dequeue(Chunk& bytes)
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Disposed || m_Count > 0; });
    if (m_Disposed)
        throw Exceptions::ByteContainerQueueDisposedException();

    const std::span<std::byte> filled = m_Containers[m_Head].Read(bytes);
    m_Head = (m_Head + 1) % m_Containers.size();
    --m_Count;
    m_Changed.notify_one();
    return filled;
}

void ByteContainerQueue::Dispose()
{
    const std::scoped_lock lock(m_Mutex);
    m_Head = m_Count = 0;
    m_Disposed = true;
    m_Changed.notify_all();
}

} // namespace TqGame::Net::Collections
