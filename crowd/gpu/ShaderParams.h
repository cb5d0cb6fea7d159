/*
 * Turns a kernel plus a property name into a typed handle that writes one shader input, either at
 * once or into a command buffer. Each derived type converts its argument to a form the engine
 * accepts and passes it to one of the base's two Set methods; arrays go to the engine directly as
 * bytes. The base looks up the shader and kernel id through the kernel at each call, so a handle
 * must be bound before its first Assign. The handle keeps no copy of what it assigns.
 */
#pragma once

#include "crowd/gpu/Kernel.h"

// Typed handles on a kernel's parameters. Numbers, vectors, arrays and constant buffers are set for every kernel of
// the shader; textures and other buffers for the one kernel. An Assign that takes a command buffer is recorded.
namespace Stanlo::Core::GPU
{

/// What every handle is: a kernel and a property id. Assigning through one that was never bound is a
/// NullReferenceException.
class IShaderParam
{
public:
    IShaderParam() = default;
    // Stores the kernel's address and not a copy, so the kernel must outlive the handle and stay
    // where it is in memory.
    IShaderParam(const IKernel& kernel, std::string_view ParamName) : m_Kernel(&kernel), m_ParamId(ParamName) {}

    // Replaces kernel and id together, so a rebound handle keeps nothing of its former target.
    void Bind(const IKernel& kernel, std::string_view ParamName) { *this = {kernel, ParamName}; }
    [[nodiscard]] Engine::PropertyId ParamId() const { return m_ParamId; }

protected:
    using Value = Engine::ShaderValues::Value;

    [[nodiscard]] const ShaderHandle& Shader() const { return Engine::Deref(m_Kernel, "kernel").Shader(); }
    [[nodiscard]] std::int32_t KernelId() const { return Engine::Deref(m_Kernel, "kernel").KernelId(); }

    // Takes effect at once. An empty `kernel` addresses the values of the whole shader, a number
    // those of that kernel alone.
    void Set(std::optional<std::int32_t> kernel, Value value) const
    {
        Engine::Deref(Shader(), "compute shader").Values(kernel).Set(m_ParamId, std::move(value));
    }

    void Set(Engine::CommandBuffer& cmd, std::optional<std::int32_t> kernel, Value value) const
    {
        // The value is stored with the commands, so it takes its place in order among the
        // dispatches recorded before and after it.
        cmd.SetValue(Shader(), kernel, m_ParamId, std::move(value));
    }

private:
    const IKernel* m_Kernel = nullptr;
    Engine::PropertyId m_ParamId = "";
};

/// One number, vector or matrix.
template <typename T>
class ShaderParam_Value : public IShaderParam
{
public:
    using IShaderParam::IShaderParam;

    void Assign(const T& value) const { Set(std::nullopt, Widen(value)); }
    void Assign(Engine::CommandBuffer& cmd, const T& value) const { Set(cmd, std::nullopt, Widen(value)); }

private:
    // Brings T to a type that Value can hold. A bool becomes 0 or 1, and short vectors are filled
    // up with zeros: a Vector2 of (3, 4) is sent as (3, 4, 0, 0).
    static Value Widen(const T& value)
    {
        if constexpr (std::same_as<T, bool>)
            return std::int32_t{value};
        else if constexpr (std::same_as<T, Engine::Vector2>)
            return Engine::Vector4(value, 0, 0);
        else if constexpr (std::same_as<T, Engine::Vector3>)
            return Engine::Vector4(value, 0);
        else
            return value;
    }
};

// Sends a whole array as raw bytes. The element type is lost on the way, so T has to match the
// array that the shader declares.
template <typename T>
class ShaderParam_Array : public IShaderParam
{
public:
    using IShaderParam::IShaderParam;

    void Assign(std::span<const T> values) const
    {
        // Elements are sent as they lie in memory: three floats make 12 bytes, with no padding
        // added here.
        Engine::Deref(Shader(), "compute shader").Values().SetArray(ParamId(), std::as_bytes(values));
    }

    void Assign(Engine::CommandBuffer& cmd, std::span<const T> values) const
    {
        cmd.SetArray(Shader(), ParamId(), std::as_bytes(values));
    }
};

using ShaderParam_Int = ShaderParam_Value<std::int32_t>;
using ShaderParam_Bool = ShaderParam_Value<bool>;
using ShaderParam_Float = ShaderParam_Value<float>;
using ShaderParam_Matrix = ShaderParam_Value<Engine::Matrix4x4>;
using ShaderParam_Vec4f = ShaderParam_Value<Engine::Vector4>;
using ShaderParam_Vec3f = ShaderParam_Value<Engine::Vector3>;
using ShaderParam_Vec2f = ShaderParam_Value<Engine::Vector2>;
using ShaderParam_Matrices = ShaderParam_Array<Engine::Matrix4x4>;
using ShaderParam_Floats = ShaderParam_Array<float>;
using ShaderParam_Ints = ShaderParam_Array<std::int32_t>;
using ShaderParam_Vec4fs = ShaderParam_Array<Engine::Vector4>;

// The id of the bound kernel goes with each assignment, so a texture that two kernels read needs a
// handle on each.
class ShaderParam_Texture : public IShaderParam
{
public:
    using IShaderParam::IShaderParam;

    void Assign(std::shared_ptr<Engine::Texture> texture) const { Set(KernelId(), std::move(texture)); }
    void Assign(Engine::CommandBuffer& cmd, std::shared_ptr<Engine::Texture> texture) const
    {
        Set(cmd, KernelId(), std::move(texture));
    }
};

/// A buffer of any element type.
class ShaderParam_BytesBuffer : public IShaderParam
{
public:
    using IShaderParam::IShaderParam;

    void Assign(const BufferHandle& buffer) const { Set(KernelId(), buffer); }
    void Assign(Engine::CommandBuffer& cmd, const BufferHandle& buffer) const { Set(cmd, KernelId(), buffer); }

    // Accepts a buffer of any T, so nothing here checks the element type against the shader.
    template <GpuRecord T>
    void Assign(const OwnedBuffer<T>& buffer) const
    {
        Assign(buffer.GetBuffer());
    }
    void Assign(Engine::CommandBuffer& cmd, const RawBuffer& buffer) const { Assign(cmd, buffer.GetBuffer()); }
};

// A buffer whose T is part of the handle's type, which lets the compiler match typed buffers to
// it. The overload that takes a bare BufferHandle has no T to compare.
template <GpuRecord T>
class ShaderParam_Buffer : public IShaderParam
{
public:
    using IShaderParam::IShaderParam;

    void Assign(const BufferHandle& buffer) const { Set(KernelId(), buffer); }
    void Assign(const OwnedBuffer<T>& buffer) const { Assign(buffer.GetBuffer()); }
    void Assign(Engine::CommandBuffer& cmd, const OwnedBuffer<T>& buffer) const
    {
        Set(cmd, KernelId(), buffer.GetBuffer());
    }
    void Assign(Engine::CommandBuffer& cmd, const ProxyBuffer<T>& buffer) const
    {
        Set(cmd, KernelId(), buffer.GetBuffer());
    }
};

// Passes no kernel id, so one handle, bound to any kernel of the shader, serves them all.
template <GpuRecord T>
class ShaderParam_ContantBuffer : public IShaderParam
{
public:
    using IShaderParam::IShaderParam;

    void Assign(const ConstantBuffer<T>& buffer) const { Set(std::nullopt, buffer.GetBuffer()); }
    void Assign(Engine::CommandBuffer& cmd, const ConstantBuffer<T>& buffer) const
    {
        Set(cmd, std::nullopt, buffer.GetBuffer());
    }
};

} // namespace Stanlo::Core::GPU
