/*
 * Holds the elements in an OpenGL buffer, or in plain memory when there is no device at
 * construction; the methods then branch on m_Gl. Each access first goes through Require, which
 * refuses released buffers, open write windows and ranges that do not fit. A write window runs
 * from BeginWrite through filling the span to EndWrite. GL work uses the copy targets, so the
 * bindings that draws rely on stay undisturbed.
 */
#include "engine/graphics/GpuBuffer.h"

#include "engine/core/Format.h"
#include "engine/graphics/GraphicsDevice.h"

#include <GLES3/gl32.h>

#include <algorithm>

namespace Engine
{
namespace
{

constexpr std::size_t k_WordSize = 4;
constexpr std::size_t k_MaxByteSize = 1u << 27; ///< The largest storage block that every device takes.

// Leaves the buffer bound to GL_COPY_WRITE_BUFFER, through which Read then unmaps it.
std::byte* Map(const GlObject& buffer, std::size_t byteOffset, std::size_t byteCount, GLbitfield access)
{
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.Name());
    void* memory = glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(byteOffset),
                                    static_cast<GLsizeiptr>(byteCount), access);
    if (memory == nullptr)
        throw InvalidOperationException("The device could not map a buffer.");
    return static_cast<std::byte*>(memory);
}

} // namespace

GpuBuffer::GpuBuffer(std::int64_t count, std::size_t stride, BufferRole role, BufferUsage usage)
    : Asset(TypeOf<GpuBuffer>()),
      m_Count(static_cast<std::size_t>(count)),
      m_Stride(stride),
      m_Role(role),
      m_Usage(usage)
{
    // A negative count has turned into a huge unsigned one and fails the last test. Dividing the
    // limit avoids an overflow of count * stride: a stride of 16 allows 8388608 elements.
    if (stride == 0 || stride % k_WordSize != 0 || m_Count > k_MaxByteSize / stride)
        throw ArgumentOutOfRangeException(Format("A buffer cannot have {0} elements of {1} bytes.", count, stride));

    // The minimum of one word also lets Require tell a buffer of no elements from a released one,
    // whose memory is empty.
    Bytes zeros(std::max(ByteSize(), k_WordSize)); // a buffer without storage cannot be bound
    if (!GraphicsDevice::Exists())
    {
        m_Memory = std::move(zeros);
        return;
    }
    m_Gl = GlObject(GlObject::Kind::Buffer);
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_Gl.Name());
    glBufferData(GL_COPY_WRITE_BUFFER, std::ssize(zeros), zeros.data(),
                 usage == BufferUsage::Default ? GL_DYNAMIC_COPY : GL_DYNAMIC_DRAW);
}

void GpuBuffer::Write(std::span<const std::byte> data, std::size_t byteOffset)
{
    Require(byteOffset, data.size());
    if (m_Gl)
    {
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_Gl.Name());
        glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(byteOffset), std::ssize(data), data.data());
    }
    else
    {
        std::ranges::copy(data, m_Memory.data() + byteOffset);
    }
}

void GpuBuffer::Read(std::span<std::byte> data, std::size_t byteOffset) const
{
    Require(byteOffset, data.size());
    // OpenGL refuses to map an empty range, and in memory the offset may lie just past the last
    // byte.
    if (data.empty())
        return;
    const std::byte* source = m_Gl ? Map(m_Gl, byteOffset, data.size(), GL_MAP_READ_BIT) : &m_Memory[byteOffset];
    std::copy_n(source, data.size(), data.data());
    if (m_Gl)
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
}

void GpuBuffer::CopyTo(GpuBuffer& target, std::size_t byteCount, std::size_t byteOffset,
                       std::size_t targetByteOffset) const
{
    Require(byteOffset, byteCount);
    // Without a device the target lives in memory as well, and its Write checks the target range.
    if (!m_Gl)
        return target.Write(std::span(m_Memory).subspan(byteOffset, byteCount), targetByteOffset);

    target.Require(targetByteOffset, byteCount);
    glBindBuffer(GL_COPY_READ_BUFFER, m_Gl.Name());
    glBindBuffer(GL_COPY_WRITE_BUFFER, target.m_Gl.Name());
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(byteOffset),
                        static_cast<GLintptr>(targetByteOffset), static_cast<GLsizeiptr>(byteCount));
}

std::span<std::byte> GpuBuffer::BeginWrite(std::int64_t first, std::int64_t count)
{
    // The bound of m_Count + 1 admits m_Count itself, so a window may cover everything or be empty
    // at the end. Each number can pass alone and still not fit together: of 10 elements, 3 from
    // index 8 are refused by Require.
    const std::size_t byteOffset = CheckIndex(first, m_Count + 1) * m_Stride;
    const std::size_t byteCount = CheckIndex(count, m_Count + 1) * m_Stride;
    Require(byteOffset, byteCount);

    // Invalidating spares the driver from preserving the old content. With explicit flushing, only
    // the part that EndWrite flushes is committed.
    constexpr GLbitfield k_Access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT;
    std::byte* memory = nullptr;
    // An empty window gets no memory but still counts as open, so it needs its EndWrite too.
    if (count > 0)
        memory = m_Gl ? Map(m_Gl, byteOffset, byteCount, k_Access) : &m_Memory[byteOffset];
    // Set only after mapping, so that a failed map leaves no window behind.
    m_Window = count;
    return {memory, byteCount};
}

void GpuBuffer::EndWrite(std::int64_t count)
{
    if (!m_Window)
        throw InvalidOperationException(Format("The buffer '{0}' has no open write window.", Name()));

    const std::size_t window = *std::exchange(m_Window, std::nullopt);
    if (m_Gl && window > 0)
    {
        // Clamped so that the flush stays inside the window even for a wrong count; a negative one
        // becomes huge and is cut to the window. The check at the end then reports it.
        const std::size_t committed = std::min(static_cast<std::size_t>(count), window);
        // Bound again, as other buffers may have used this target since BeginWrite.
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_Gl.Name());
        glFlushMappedBufferRange(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(committed * m_Stride));
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    std::ignore = CheckIndex(count, window + 1); // last, so that a wrong count does not leave the window open
}

const std::shared_ptr<GpuBuffer>& GpuBuffer::Counter()
{
    // Refuses a released buffer, which would otherwise grow a new counter after Release destroyed
    // the old one.
    Require(0, 0);
    if (!m_Counter)
        m_Counter = std::make_shared<GpuBuffer>(1, k_WordSize, BufferRole::Raw);
    return m_Counter;
}

void GpuBuffer::Require(std::size_t byteOffset, std::size_t byteCount) const
{
    if (!m_Gl && m_Memory.empty())
        throw ObjectDisposedException(Format("The buffer '{0}' has been released.", Name()));
    if (m_Window)
        throw InvalidOperationException(Format("The buffer '{0}' has an open write window.", Name()));
    // Subtracting instead of adding the two numbers rules out an overflow; the first test keeps
    // the difference from wrapping.
    if (byteOffset > ByteSize() || byteCount > ByteSize() - byteOffset)
    {
        throw ArgumentOutOfRangeException(Format("{0} bytes from byte {1} do not fit the {2} of the buffer '{3}'.",
                                                 byteCount, byteOffset, ByteSize(), Name()));
    }
}

void GpuBuffer::Release()
{
    // With both storages empty, Require reports any later use as disposed. Deleting a mapped GL
    // buffer also unmaps it, so an open window can simply be forgotten. The counter goes too, even
    // if others still hold a pointer to it.
    m_Gl = {};
    m_Memory = Bytes();
    m_Window.reset();
    if (m_Counter)
        m_Counter->DestroyNow();
}

} // namespace Engine
