#pragma once

#include "engine/compute/CommandBuffer.h"
#include "engine/graphics/Graphics.h"

// Typed owners of GPU buffers. An operation that takes a command buffer is recorded into it; the others are immediate.
namespace Stanlo::Core::GPU
{

using BufferHandle = std::shared_ptr<Engine::GpuBuffer>;

/// Something that shaders can share byte for byte.
template <typename T>
concept GpuRecord = std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint32_t) == 0;

template <GpuRecord T>
[[nodiscard]] std::span<const std::byte> BytesOf(const T& record)
{
    return std::as_bytes(std::span(&record, 1));
}

/// Binds a buffer that someone else owns.
template <GpuRecord T>
class ProxyBuffer
{
public:
    explicit ProxyBuffer(BufferHandle buffer) : m_Buffer(std::move(buffer)) {}
    [[nodiscard]] const BufferHandle& GetBuffer() const { return m_Buffer; }

private:
    BufferHandle m_Buffer;
};

/// What the compute and the graphics family share: one buffer, released with the wrapper whoever else refers to it.
template <GpuRecord T>
class OwnedBuffer
{
public:
    OwnedBuffer(const OwnedBuffer&) = delete;
    OwnedBuffer& operator=(const OwnedBuffer&) = delete;
    virtual ~OwnedBuffer() { OwnedBuffer::Dispose(); }

    [[nodiscard]] const BufferHandle& GetBuffer() const { return m_Buffer; }

    virtual void Dispose()
    {
        if (m_Buffer)
            m_Buffer->DestroyNow();
    }

    /// From element 0.
    void SetData(std::span<const T> data)
    {
        if (m_Buffer)
            m_Buffer->Write(std::as_bytes(data));
    }

protected:
    using Role = Engine::BufferRole;
    using Usage = Engine::BufferUsage;

    OwnedBuffer() = default;

    void Adopt(BufferHandle buffer, std::string name)
    {
        Engine::Deref(buffer, "buffer").SetName(std::move(name));
        m_Buffer = std::move(buffer);
    }

    template <GpuRecord Element = T>
    void CreateZeroed(std::int64_t count, std::string name, Role role, Usage usage = Usage::Default)
    {
        Adopt(std::make_shared<Engine::GpuBuffer>(count, sizeof(Element), role, usage), std::move(name));
    }

    template <GpuRecord Element>
    void CreateFrom(std::span<const Element> data, std::string name, Role role, Usage usage = Usage::Default)
    {
        CreateZeroed<Element>(std::ssize(data), std::move(name), role, usage);
        m_Buffer->Write(std::as_bytes(data));
    }

    template <GpuRecord Element>
    void CreateFilled(std::int32_t count, const Element& value, std::string name, Role role,
                      Usage usage = Usage::Default)
    {
        CreateZeroed<Element>(count, std::move(name), role, usage); // first, since it checks the count
        const std::vector<Element> content(static_cast<std::size_t>(count), value);
        m_Buffer->Write(std::as_bytes(std::span(content)));
    }

    BufferHandle m_Buffer;
};

/// A buffer for compute kernels.
template <GpuRecord T>
class AGPUBuffer : public OwnedBuffer<T>
{
public:
    [[nodiscard]] ProxyBuffer<T> AsProxyBuffer() const { return ProxyBuffer<T>(this->m_Buffer); }

protected:
    AGPUBuffer() = default;
};

/// A buffer that draws can read too.
template <GpuRecord T>
class AGraphicsBuffer : public OwnedBuffer<T>
{
protected:
    AGraphicsBuffer() = default;
};

/// Unnamed words. Made from a count they start as ones, which as dispatch arguments is one group.
template <Engine::BufferRole Purpose>
class WordBuffer final : public AGPUBuffer<std::uint32_t>
{
public:
    explicit WordBuffer(std::int32_t count) { CreateFilled(count, std::uint32_t{1}, {}, Purpose); }
    explicit WordBuffer(std::span<const std::uint32_t> data) { CreateFrom(data, {}, Purpose); }
};

using IndirectArgBuffer = WordBuffer<Engine::BufferRole::IndirectArguments>;
using RawBuffer = WordBuffer<Engine::BufferRole::Raw>;

/// Indexed draw commands, which kernels and SetData see as five words each.
class DrawArgBuffer final : public AGraphicsBuffer<std::uint32_t>
{
public:
    DrawArgBuffer(std::span<const Engine::DrawCommand> data, std::string name)
    {
        CreateFrom(data, std::move(name), Role::IndirectArguments);
    }

    DrawArgBuffer(std::int32_t count, std::string name)
    {
        CreateFilled(count, Engine::DrawCommand{.InstanceCount = 1}, std::move(name), Role::IndirectArguments);
    }
};

/// A CPU copy of a few GPU counters, which lags behind them instead of waiting.
class ASyncCounter
{
public:
    explicit ASyncCounter(std::int32_t slotsCount);

    /// What was last read back or set; 0 before either.
    [[nodiscard]] std::uint32_t GetCount(std::int32_t slot) const;

    /// Uploads every slot of the CPU copy.
    void SetCount(std::int32_t slot, std::uint32_t value);
    [[nodiscard]] const IndirectArgBuffer& GetBuffer() const { return m_Buffer; }

    /// Starts a read-back unless one is in flight. One that fails leaves the values as they were.
    void Update();
    void Dispose() { m_Buffer.Dispose(); }

private:
    struct Copy
    {
        std::vector<std::uint32_t> Values;
        bool Requested = false;
    };

    IndirectArgBuffer m_Buffer;
    std::shared_ptr<Copy> m_Copy = std::make_shared<Copy>(); ///< Shared with the read-back, which may outlive this.
};

/// The operations on a buffer's hidden counter. Their targets are addressed in 32-bit words.
template <GpuRecord T>
class ACountedBuffer : public AGPUBuffer<T>
{
public:
    using Words = OwnedBuffer<std::uint32_t>;

    void SetBufferCounterValue(std::uint32_t value) { this->m_Buffer->Counter()->Write(BytesOf(value)); }
    void SetBufferCounterValue(Engine::CommandBuffer& cmd, std::uint32_t value)
    {
        cmd.Write(this->m_Buffer->Counter(), BytesOf(value));
    }

    void CopyToCounterBuffer(const ASyncCounter& couter, std::uint32_t slot) const
    {
        CopyCounterValue(couter.GetBuffer(), slot);
    }
    void CopyToCounterBuffer(Engine::CommandBuffer& cmd, const ASyncCounter& couter, std::uint32_t slot) const
    {
        CopyCounterValue(cmd, couter.GetBuffer(), slot);
    }

    void CopyCounterValue(const Words& target, std::uint32_t dstOffsetElement) const
    {
        this->m_Buffer->Counter()->CopyTo(Engine::Deref(target.GetBuffer()), k_Word, 0, dstOffsetElement * k_Word);
    }
    void CopyCounterValue(Engine::CommandBuffer& cmd, const Words& target, std::uint32_t dstOffsetElement) const
    {
        CopyCounterValue(cmd, target.GetBuffer(), dstOffsetElement);
    }
    void CopyCounterValue(Engine::CommandBuffer& cmd, const BufferHandle& target, std::uint32_t dstOffsetElement) const
    {
        cmd.CopyCounter(this->m_Buffer, target, dstOffsetElement * k_Word);
    }

protected:
    ACountedBuffer() = default;

private:
    static constexpr std::size_t k_Word = sizeof(std::uint32_t);
};

/// Records that live on the GPU.
template <GpuRecord T>
class DeviceBuffer final : public ACountedBuffer<T>
{
public:
    DeviceBuffer(std::span<const T> data, std::string name, bool withCounter)
    {
        this->CreateFrom(data, std::move(name), RoleFor(withCounter));
    }
    DeviceBuffer(std::int32_t count, std::string name, bool withCounter)
    {
        this->CreateZeroed(count, std::move(name), RoleFor(withCounter));
    }
    DeviceBuffer(std::int32_t count, std::string name, const T& value, bool withCounter)
    {
        this->CreateFilled(count, value, std::move(name), RoleFor(withCounter));
    }

    void ResetCounterValue() { this->SetBufferCounterValue(0); }
    void ResetCounterValue(Engine::CommandBuffer& cmd) { this->SetBufferCounterValue(cmd, 0); }

private:
    static Engine::BufferRole RoleFor(bool withCounter)
    {
        return withCounter ? Engine::BufferRole::Counted : Engine::BufferRole::Structured;
    }
};

/// A list that kernels append to.
template <GpuRecord T>
class AppendBuffer final : public ACountedBuffer<T>
{
public:
    AppendBuffer(std::span<const T> data, std::string name)
    {
        this->CreateFrom(data, std::move(name), Engine::BufferRole::Append);
    }
    AppendBuffer(std::int32_t count, std::string name)
    {
        this->CreateZeroed(count, std::move(name), Engine::BufferRole::Append);
    }

    void Reset() { this->SetBufferCounterValue(0); }
    void ResetCounter(Engine::CommandBuffer& cmd) { this->SetBufferCounterValue(cmd, 0); }
};

/// Records that the CPU rewrites often.
template <GpuRecord T>
class DynamicBuffer final : public AGPUBuffer<T>
{
public:
    DynamicBuffer(std::span<const T> data, std::string name, bool subUpdate)
    {
        this->CreateFrom(data, std::move(name), Engine::BufferRole::Structured, UsageFor(subUpdate));
    }
    DynamicBuffer(std::int32_t count, std::string name, bool subUpdate, const T& default_t = {})
    {
        this->CreateFilled(count, default_t, std::move(name), Engine::BufferRole::Structured, UsageFor(subUpdate));
    }

    /// The buffer's own memory. Any thread may fill it until EndWrite.
    [[nodiscard]] std::span<T> BeginWrite(std::int32_t offset, std::int32_t count)
    {
        const std::span<std::byte> window = this->m_Buffer->BeginWrite(offset, count);
        return {reinterpret_cast<T*>(window.data()), window.size() / sizeof(T)};
    }

    /// Commits the first `count` elements of the window.
    void EndWrite(std::int32_t count)
    {
        if (this->m_Buffer->IsAlive())
            this->m_Buffer->EndWrite(count);
    }

private:
    static Engine::BufferUsage UsageFor(bool subUpdate)
    {
        return subUpdate ? Engine::BufferUsage::SubUpdates : Engine::BufferUsage::Dynamic;
    }
};

/// One record that feeds a uniform block.
template <GpuRecord T>
class ConstantBuffer final : public AGPUBuffer<T>
{
public:
    ConstantBuffer(const T& data, std::string name)
    {
        this->CreateFilled(1, data, std::move(name), Engine::BufferRole::Constant);
    }
    explicit ConstantBuffer(std::string name, const T& default_t = {}) : ConstantBuffer(default_t, std::move(name)) {}

    using AGPUBuffer<T>::SetData;
    void SetData(const T& data) { SetData(std::span(&data, 1)); }
    [[nodiscard]] std::int32_t Size() const { return sizeof(T); }
};

/// A graphics buffer of one role, which may also take over an existing buffer and its release.
template <GpuRecord T, Engine::BufferRole Role>
class GraphicsBuffer : public AGraphicsBuffer<T>
{
public:
    GraphicsBuffer(BufferHandle buffer, std::string name) { this->Adopt(std::move(buffer), std::move(name)); }
    GraphicsBuffer(std::int32_t count, std::string name) { this->CreateZeroed(count, std::move(name), Role); }
    GraphicsBuffer(std::span<const T> data, std::string name) { this->CreateFrom(data, std::move(name), Role); }
};

template <GpuRecord T>
using StructuredBuffer = GraphicsBuffer<T, Engine::BufferRole::Structured>;

template <GpuRecord T>
using VertexBuffer = GraphicsBuffer<T, Engine::BufferRole::Vertex>;

template <GpuRecord T>
class IndexBuffer final : public GraphicsBuffer<T, Engine::BufferRole::Index>
{
public:
    using GraphicsBuffer<T, Engine::BufferRole::Index>::GraphicsBuffer;

    /// Unlike the other counter copies, this one takes its offset in bytes.
    void CopyCounterValue(Engine::CommandBuffer& cmd, const DrawArgBuffer& targetBuffer,
                          std::uint32_t dstOffsetInBytes) const
    {
        cmd.CopyCounter(this->m_Buffer, targetBuffer.GetBuffer(), dstOffsetInBytes);
    }
};

} // namespace Stanlo::Core::GPU
