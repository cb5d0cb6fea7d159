/*
 * Records compute work as a list of variants and replays it through Runner, one overload for each
 * kind of command. Array and write payloads are copied into one shared byte store, and the
 * commands refer to it by offset. ExecuteAsync hands a copy to a queue that RunQueued drains.
 * Buffers come from a pool and return to it when their handle goes away, so queue and pool depend
 * on each other.
 */
#include "engine/compute/CommandBuffer.h"

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"

namespace Engine
{
namespace
{

const PropertyId k_MainCameraPosition = "_MainCameraPosition";
const PropertyId k_MainCameraFrustum = "_MainCameraFrustum";

// Must stay declared before the queue. Statics are destroyed in reverse order, and the handles in
// the queue return their buffers to this pool.
std::vector<std::unique_ptr<CommandBuffer>> s_Pool;
std::vector<CommandBuffer::Pooled> s_Queue;

// Checks at recording time, so that a null surfaces at the call that passed it and not later
// during the run.
template <typename T>
const std::shared_ptr<T>& NotNull(const std::shared_ptr<T>& asset)
{
    if (!asset)
        ThrowNullReference(TypeOf<T>().Name());
    return asset;
}

/// Six planes that face inward, with unit normals. Without a main camera they are zero, which rejects nothing.
void PublishMainCamera()
{
    Vector3 position{};
    std::array<Vector4, 6> planes{};
    if (const Handle<Camera> camera = Camera::Main())
    {
        position = camera->GetTransform().Position();
        // glm indexes matrices by column, so the transpose makes rows[i] a row of the combined
        // matrix.
        const Matrix4x4 rows = glm::transpose(camera->ProjectionMatrix() * camera->ViewMatrix());
        for (int side = 0; side < std::ssize(planes); ++side)
        {
            // Even sides are the lower bounds and odd ones the upper, two to an axis: side 3 is
            // row 3 minus row 1, which stands for y <= w in clip space.
            const Vector4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
            // Scaling by the normal's length makes the dot product with a point a true distance.
            planes[side] = plane / glm::length(Vector3(plane));
        }
    }
    ShaderValues::Globals().Set(k_MainCameraPosition, Vector4(position, 1));
    ShaderValues::Globals().SetArray(k_MainCameraFrustum, std::as_bytes(std::span(planes)));
}

} // namespace

struct CommandBuffer::Runner
{
    // Values are set during the replay, so a dispatch sees those recorded before it. The value is
    // not moved out, because a buffer may run more than once.
    void operator()(const SetValueCommand& set) const { set.Shader->Values(set.Kernel).Set(set.Id, set.Value); }

    void operator()(const SetArrayCommand& set) const
    {
        set.Shader->Values().SetArray(set.Id, Data.subspan(set.Elements.Offset, set.Elements.Size));
    }

    void operator()(const WriteCommand& write) const
    {
        // The shared pointer keeps the object but not its GPU side, which may have been destroyed
        // since recording.
        if (write.Target->IsAlive())
            write.Target->Write(Data.subspan(write.Data.Offset, write.Data.Size));
    }

    void operator()(const CopyCommand& copy) const
    {
        if (copy.Source->IsAlive() && copy.Target->IsAlive())
            copy.Source->CopyTo(*copy.Target, copy.Source->ByteSize(), 0, copy.TargetByteOffset);
    }

    void operator()(const DispatchCommand& dispatch) const
    {
        // Groups is only a zero placeholder when arguments are present.
        if (dispatch.Arguments)
            dispatch.Shader->DispatchIndirect(dispatch.Kernel, *dispatch.Arguments, dispatch.ByteOffset);
        else
            dispatch.Shader->Dispatch(dispatch.Kernel, dispatch.Groups);
    }

    std::span<const std::byte> Data;
};

void CommandBuffer::ReturnToPool::operator()(CommandBuffer* buffer) const
{
    // Cleared now and not on reuse, so that a pooled buffer does not keep shaders and GPU buffers
    // alive.
    buffer->Clear();
    s_Pool.emplace_back(buffer);
}

CommandBuffer::Pooled CommandBuffer::Get()
{
    if (s_Pool.empty())
        return Pooled(new CommandBuffer);
    // Released before the pop, which would otherwise delete the buffer. The new handle has the
    // deleter that returns it here.
    Pooled buffer(s_Pool.back().release());
    s_Pool.pop_back();
    return buffer;
}

void CommandBuffer::SetValue(const std::shared_ptr<ComputeShader>& shader, std::optional<std::int32_t> kernel,
                             PropertyId id, ShaderValues::Value value)
{
    m_Commands.emplace_back(SetValueCommand{NotNull(shader), kernel, id, std::move(value)});
}

void CommandBuffer::SetArray(const std::shared_ptr<ComputeShader>& shader, PropertyId id,
                             std::span<const std::byte> elements)
{
    m_Commands.emplace_back(SetArrayCommand{NotNull(shader), id, Store(elements)});
}

void CommandBuffer::Write(const std::shared_ptr<GpuBuffer>& target, std::span<const std::byte> data)
{
    m_Commands.emplace_back(WriteCommand{NotNull(target), Store(data)});
}

void CommandBuffer::CopyCounter(const std::shared_ptr<GpuBuffer>& source, const std::shared_ptr<GpuBuffer>& target,
                                std::size_t targetByteOffset)
{
    m_Commands.emplace_back(CopyCommand{NotNull(source)->Counter(), NotNull(target), targetByteOffset});
}

void CommandBuffer::Dispatch(const std::shared_ptr<ComputeShader>& shader, std::int32_t kernel, Int3 groups)
{
    m_Commands.emplace_back(DispatchCommand{NotNull(shader), kernel, groups, nullptr, 0});
}

void CommandBuffer::DispatchIndirect(const std::shared_ptr<ComputeShader>& shader, std::int32_t kernel,
                                     const std::shared_ptr<GpuBuffer>& arguments, std::size_t byteOffset)
{
    m_Commands.emplace_back(DispatchCommand{NotNull(shader), kernel, Int3(0), NotNull(arguments), byteOffset});
}

// Both go together, since the slices in the commands point into the data.
void CommandBuffer::Clear()
{
    m_Commands.clear();
    m_Data.clear();
}

void CommandBuffer::Execute() const
{
    // Published at the start of each run, so the kernels see the camera as it is now and not as it
    // was when recording.
    PublishMainCamera();
    for (const auto& command : m_Commands)
        std::visit(Runner{m_Data}, command);
}

// The queue gets its own copy, so the caller may clear, change or release this buffer right away.
void CommandBuffer::ExecuteAsync() const
{
    *s_Queue.emplace_back(Get()) = *this;
}

void CommandBuffer::RunQueued()
{
    // Growth of the queue moves only the handles, so the buffer being run stays where it is.
    for (std::size_t i = 0; i < s_Queue.size(); ++i) // a log listener may queue more
        Log::Guard([&] { s_Queue[i]->Execute(); });
    s_Queue.clear();
}

void CommandBuffer::Reset()
{
    // The queue goes first, because clearing it puts its buffers into the pool. The other order
    // would leave them there.
    s_Queue.clear();
    s_Pool.clear();
}

CommandBuffer::Slice CommandBuffer::Store(std::span<const std::byte> data)
{
    // An offset and not a pointer, since the store may reallocate as it grows.
    const Slice slice{m_Data.size(), data.size()};
    m_Data.insert(m_Data.end(), data.begin(), data.end());
    return slice;
}

} // namespace Engine
