#pragma once

#include "engine/core/Exception.h"
#include "engine/io/File.h"

#include <array>
#include <condition_variable>
#include <mutex>

namespace TqGame::Net
{

namespace Const
{
inline constexpr std::size_t BYTES_LENGTH = 1024;
inline constexpr std::size_t INT64_SIZE = 8;
inline constexpr std::size_t INT32_SIZE = 4;
inline constexpr std::size_t BYTE_SIZE = 1;
} // namespace Const

/// Room for what one slot of a ring holds.
using Chunk = std::array<std::byte, Const::BYTES_LENGTH>;

namespace Exceptions
{

/// How a worker is told to stop.
struct ByteContainerQueueDisposedException : Engine::Exception
{
    ByteContainerQueueDisposedException() : Exception("The byte ring has been disposed.") {}
};

} // namespace Exceptions

namespace Collections
{

/// One slot of a ring.
class ByteContainer
{
public:
    explicit ByteContainer(std::size_t capacity) : m_Bytes(capacity) {}

    void Write(std::span<const std::byte> bytes);

    /// Copies what was written to the start of `bytes`, and returns that part of it.
    std::span<std::byte> Read(std::span<std::byte> bytes) const;

private:
    std::size_t m_Length = 0;
    Engine::Bytes m_Bytes;
};

/// A fixed ring of chunks between two threads. A writer waits for room rather than grow it, so a slow network pushes
/// back. Once it is disposed every call throws, the waiting ones included, and what it held is dropped.
class ByteContainerQueue
{
public:
    explicit ByteContainerQueue(std::size_t capacity);

    void Enqueue(std::span<const std::byte> bytes);

    /// Returns the part of `bytes` that the oldest chunk filled.
    std::span<std::byte> Dequeue(Chunk& bytes);

    void Dispose();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<ByteContainer> m_Containers;
    std::size_t m_Head = 0;
    std::size_t m_Count = 0;
    bool m_Disposed = false;
};

} // namespace Collections
} // namespace TqGame::Net
