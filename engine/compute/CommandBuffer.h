#pragma once

#include "engine/compute/ComputeShader.h"

namespace Engine
{

/// Compute work, recorded now and run later in the same order. It holds what it refers to, passes over buffers that
/// have been destroyed in between, and allocates nothing once warm. A null shader or buffer is a
/// NullReferenceException.
class CommandBuffer
{
public:
    struct ReturnToPool
    {
        void operator()(CommandBuffer* buffer) const;
    };
    using Pooled = std::unique_ptr<CommandBuffer, ReturnToPool>;

    /// An empty one, which goes back to the pool with its handle.
    [[nodiscard]] static Pooled Get();

    /// Sets an input of one kernel, or with no kernel of the whole shader.
    void SetValue(const std::shared_ptr<ComputeShader>& shader, std::optional<std::int32_t> kernel, PropertyId id,
                  ShaderValues::Value value);
    void SetArray(const std::shared_ptr<ComputeShader>& shader, PropertyId id, std::span<const std::byte> elements);

    /// Takes a copy of `data`.
    void Write(const std::shared_ptr<GpuBuffer>& target, std::span<const std::byte> data);
    void CopyCounter(const std::shared_ptr<GpuBuffer>& source, const std::shared_ptr<GpuBuffer>& target,
                     std::size_t targetByteOffset);

    void Dispatch(const std::shared_ptr<ComputeShader>& shader, std::int32_t kernel, Int3 groups);
    void DispatchIndirect(const std::shared_ptr<ComputeShader>& shader, std::int32_t kernel,
                          const std::shared_ptr<GpuBuffer>& arguments, std::size_t byteOffset);

    void Clear();

    /// Runs it at once. A command that fails ends the run.
    void Execute() const;

    /// Has a copy of it run in this frame's compute phase, when the cameras have moved and before anything is drawn.
    /// That stands in for an asynchronous compute queue, which OpenGL ES lacks.
    void ExecuteAsync() const;

    /// For the runtime: runs what ExecuteAsync has queued.
    static void RunQueued();

    /// For the runtime: drops the queue and the pool.
    static void Reset();

private:
    /// A part of m_Data.
    struct Slice
    {
        std::size_t Offset;
        std::size_t Size;
    };
    struct SetValueCommand
    {
        std::shared_ptr<ComputeShader> Shader;
        std::optional<std::int32_t> Kernel;
        PropertyId Id;
        ShaderValues::Value Value;
    };
    struct SetArrayCommand
    {
        std::shared_ptr<ComputeShader> Shader;
        PropertyId Id;
        Slice Elements;
    };
    struct WriteCommand
    {
        std::shared_ptr<GpuBuffer> Target;
        Slice Data;
    };
    struct CopyCommand
    {
        std::shared_ptr<GpuBuffer> Source;
        std::shared_ptr<GpuBuffer> Target;
        std::size_t TargetByteOffset;
    };
    struct DispatchCommand
    {
        std::shared_ptr<ComputeShader> Shader;
        std::int32_t Kernel;
        Int3 Groups;
        std::shared_ptr<GpuBuffer> Arguments; ///< Replace Groups when set.
        std::size_t ByteOffset;
    };
    struct Runner;

    [[nodiscard]] Slice Store(std::span<const std::byte> data);

    std::vector<std::variant<SetValueCommand, SetArrayCommand, WriteCommand, CopyCommand, DispatchCommand>> m_Commands;
    Bytes m_Data;
};

} // namespace Engine
