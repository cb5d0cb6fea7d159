#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/GlObject.h"
#include "engine/io/File.h"

namespace Engine
{

/// What a buffer is meant for. OpenGL ES lets any buffer serve in any role, so this only describes it.
enum class BufferRole
{
    Structured,
    Counted,
    Append,
    Raw,
    Constant,
    IndirectArguments,
    Vertex,
    Index
};

enum class BufferUsage
{
    Default,
    Dynamic,   ///< Replaced often.
    SubUpdates ///< Written in parts, through write windows.
};

/// Equal-sized elements on the device, or in memory when the runtime has none. A range that leaves the buffer is an
/// ArgumentOutOfRangeException, and any use after DestroyNow an ObjectDisposedException.
class GpuBuffer final : public Asset
{
public:
    /// All bytes zero. The stride is a multiple of 4.
    GpuBuffer(std::int64_t count, std::size_t stride, BufferRole role = BufferRole::Structured,
              BufferUsage usage = BufferUsage::Default);

    [[nodiscard]] std::size_t Count() const { return m_Count; }
    [[nodiscard]] std::size_t Stride() const { return m_Stride; }
    [[nodiscard]] BufferRole Role() const { return m_Role; }
    [[nodiscard]] BufferUsage Usage() const { return m_Usage; }
    [[nodiscard]] std::size_t ByteSize() const override { return m_Count * m_Stride; }

    void Write(std::span<const std::byte> data, std::size_t byteOffset = 0);

    /// Waits for the device.
    void Read(std::span<std::byte> data, std::size_t byteOffset = 0) const;

    /// From device memory to device memory, without waiting.
    void CopyTo(GpuBuffer& target, std::size_t byteCount, std::size_t byteOffset, std::size_t targetByteOffset) const;

    /// Opens a window on those elements, which any thread may fill. Their old content is lost, and the buffer can be
    /// used for nothing else until EndWrite.
    [[nodiscard]] std::span<std::byte> BeginWrite(std::int64_t first, std::int64_t count);

    /// Closes the window and commits its first `count` elements.
    void EndWrite(std::int64_t count);

    /// Its hidden counter: one word, 0 at first. A shader sees it as the block "<name>_Counter".
    [[nodiscard]] const std::shared_ptr<GpuBuffer>& Counter();

    /// Throws unless that range can be used now.
    void Require(std::size_t byteOffset, std::size_t byteCount) const;

    [[nodiscard]] std::uint32_t GlName() const { return m_Gl.Name(); }

private:
    void Release() override;

    std::size_t m_Count;
    std::size_t m_Stride;
    BufferRole m_Role;
    BufferUsage m_Usage;
    GlObject m_Gl;
    Bytes m_Memory;                      ///< Stands in for m_Gl without a device.
    std::optional<std::size_t> m_Window; ///< Elements in the open write window.
    std::shared_ptr<GpuBuffer> m_Counter;
};

} // namespace Engine
