#pragma once

#include "crowd/gpu/Buffers.h"

namespace Stanlo::Core::GPU
{

using ShaderHandle = std::shared_ptr<Engine::ComputeShader>;

/// One of the kit's own compute shaders, by its resource path; null when there is none.
[[nodiscard]] ShaderHandle LoadComputeShader(std::string_view path);

class IKernel
{
public:
    virtual ~IKernel() = default;

    virtual void _Init(ShaderHandle shader) = 0;
    [[nodiscard]] virtual const ShaderHandle& Shader() const = 0;
    [[nodiscard]] virtual std::int32_t KernelId() const = 0;

    /// Enough groups for `Count` elements on each axis.
    virtual void Dispatch(Engine::CommandBuffer& cmdBuffer, Engine::Int3 Count) const = 0;
    virtual void Dispatch(Engine::Int3 Count) const = 0;

    /// The group counts are record number `offset` of `argu`, which has three words to a record.
    virtual void DispatchIndirect(Engine::CommandBuffer& cmdBuffer, const IndirectArgBuffer& argu,
                                  std::uint32_t offset) const = 0;
    virtual void DispatchIndirect(const IndirectArgBuffer& argu, std::uint32_t offset) const = 0;
};

class IShaderLoader
{
public:
    virtual ~IShaderLoader() = default;
    [[nodiscard]] virtual ShaderHandle LoadShader() const = 0;
};

/// One named kernel of one compute shader. If the shader lacks the name, _Init logs that and nothing is ever
/// dispatched. Its parameter handles point back at it, so it stays where it was made.
class Kernel : public IKernel, public IShaderLoader
{
public:
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    [[nodiscard]] ShaderHandle LoadShader() const override { return LoadComputeShader(m_ShaderPath); }
    void _Init(ShaderHandle shader) final;
    [[nodiscard]] const ShaderHandle& Shader() const final { return m_Shader; }
    [[nodiscard]] std::int32_t KernelId() const final { return m_KernelId; }

    void Dispatch(Engine::CommandBuffer& cmdBuffer, Engine::Int3 Count) const final;
    void Dispatch(Engine::Int3 Count) const final;
    void DispatchIndirect(Engine::CommandBuffer& cmdBuffer, const IndirectArgBuffer& argu,
                          std::uint32_t offset) const final;
    void DispatchIndirect(const IndirectArgBuffer& argu, std::uint32_t offset) const final;

    /// Exactly that many groups.
    void Dispatch_G(Engine::CommandBuffer& cmdBuffer, Engine::Int3 group) const;
    void Dispatch_G(Engine::Int3 group) const;

protected:
    explicit Kernel(std::string kernelName, std::string_view shaderPath = {})
        : m_KernelName(std::move(kernelName)), m_ShaderPath(shaderPath)
    {
    }

private:
    [[nodiscard]] bool IsFound() const { return m_Numthreads.x > 0; }
    [[nodiscard]] Engine::Int3 GroupsFor(Engine::Int3 count) const;

    std::int32_t m_KernelId = 0;
    ShaderHandle m_Shader;
    Engine::Int3 m_Numthreads{0};
    std::string m_KernelName;
    std::string m_ShaderPath;
};

/// Base of the concrete kernel `T`, which names itself and declares one handle for each parameter.
template <typename T, std::derived_from<Kernel> Base = Kernel>
class KernelBase : public Base
{
public:
    /// Null when its shader is missing.
    [[nodiscard]] static std::unique_ptr<T> Create()
    {
        auto kernel = std::make_unique<T>();
        ShaderHandle shader = kernel->LoadShader();
        if (!shader)
            return nullptr;
        kernel->_Init(std::move(shader));
        return kernel;
    }

    /// For an owner that cannot work without it: a missing shader is a NullReferenceException.
    [[nodiscard]] static std::unique_ptr<T> CreateRequired()
    {
        std::unique_ptr<T> kernel = Create();
        if (!kernel)
            Engine::ThrowNullReference(Engine::TypeOf<T>().Name());
        return kernel;
    }

protected:
    using Base::Base;
};

/// A property name with its id.
class GPUParameter
{
public:
    explicit GPUParameter(std::string_view name) : m_Id(name) {}

    [[nodiscard]] Engine::PropertyId Id() const { return m_Id; }
    [[nodiscard]] const std::string& Name() const { return m_Id.Name(); }

private:
    Engine::PropertyId m_Id;
};

struct GpuConfig
{
};

} // namespace Stanlo::Core::GPU

/// Marks a field that an editor should show but not change.
struct ShowOnlyAttribute
{
};

namespace Stanlo
{

class ILibShaderLoader
{
public:
    virtual ~ILibShaderLoader() = default;

    /// Null beyond the last one; a negative id is an ArgumentOutOfRangeException.
    [[nodiscard]] virtual Core::GPU::ShaderHandle Get(std::int32_t id) const = 0;

    /// A copy for the caller to own.
    [[nodiscard]] virtual std::shared_ptr<ILibShaderLoader> Initialize() const = 0;
};

/// Compute shaders by number. Its JSON has "Values", a list of paths.
class ShadersLibrary final : public Engine::Asset, public ILibShaderLoader
{
public:
    ShadersLibrary() : Asset(Engine::TypeOf<ShadersLibrary>()) {}
    [[nodiscard]] static std::shared_ptr<ShadersLibrary> Read(const Engine::Field& field);

    [[nodiscard]] Core::GPU::ShaderHandle Get(std::int32_t id) const override;
    [[nodiscard]] std::shared_ptr<ILibShaderLoader> Initialize() const override;
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    std::vector<Core::GPU::ShaderHandle> Values;
};

} // namespace Stanlo
