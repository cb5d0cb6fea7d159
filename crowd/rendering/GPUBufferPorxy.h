#pragma once

#include "crowd/rendering/Kernels.h"

namespace Stanlo::Crowd::Rendering
{

/// An extra record for each slot, which the culling kernel gets under BufferName. Whoever made it disposes it.
class I_AGPUBufferPorxy
{
public:
    virtual ~I_AGPUBufferPorxy() = default;

    [[nodiscard]] virtual const std::string& BufferName() const = 0;
    virtual void Init(std::int32_t maxCount) = 0;
    virtual void BindKCulling(std::shared_ptr<const KCulling> kCulling) = 0;
    virtual void Assign(Engine::CommandBuffer& cmdBuffer) = 0;
    virtual void Dispose() = 0;
};

/// One that the CPU uploads to, as it does the transforms.
template <GPU::GpuRecord T>
class AGPUBufferPorxy_ECS : public I_AGPUBufferPorxy
{
public:
    /// The name of `T` unless one has been set.
    [[nodiscard]] const std::string& BufferName() const override
    {
        return m_BufferName.empty() ? Engine::TypeOf<T>().Name() : m_BufferName;
    }
    void SetBufferName(std::string name) { m_BufferName = std::move(name); }

    void Init(std::int32_t maxCount) override
    {
        GPUBuffer = std::make_unique<GPU::DynamicBuffer<T>>(maxCount, BufferName(), true);
    }

    void BindKCulling(std::shared_ptr<const KCulling> kCulling) override
    {
        ShaderParamBuffer.Bind(Engine::Deref(kCulling, "culling kernel"), BufferName());
        m_Kernel = std::move(kCulling);
    }

    /// Takes effect at once: the buffer is the same for every squad.
    void Assign(Engine::CommandBuffer&) override { ShaderParamBuffer.Assign(Buffer()); }

    [[nodiscard]] virtual std::span<T> BeginUpload(std::int32_t start, std::int32_t count)
    {
        return Buffer().BeginWrite(start, count);
    }
    virtual void EndUpload(std::int32_t count) { Buffer().EndWrite(count); }

    void Dispose() override
    {
        if (GPUBuffer)
            GPUBuffer->Dispose();
    }

    std::unique_ptr<GPU::DynamicBuffer<T>> GPUBuffer;
    GPU::ShaderParam_Buffer<T> ShaderParamBuffer;

private:
    [[nodiscard]] GPU::DynamicBuffer<T>& Buffer() const { return Engine::Deref(GPUBuffer, "extra buffer"); }

    std::string m_BufferName;
    std::shared_ptr<const KCulling> m_Kernel; ///< Keeps ShaderParamBuffer good when this outlives the proxy.
};

} // namespace Stanlo::Crowd::Rendering
