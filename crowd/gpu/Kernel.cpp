/*
 * Looks up compute shaders and runs their kernels. _Init must come before a dispatch, because it
 * finds the kernel and its group size; until that succeeds, the dispatch calls do nothing.
 * Dispatch turns element counts into group counts and hands them to Dispatch_G, while the indirect
 * forms leave the counts to a GPU buffer. The library at the end hands out shaders by number.
 */
#include "crowd/gpu/Kernel.h"

#include "engine/assets/Field.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace Stanlo::Core::GPU
{
namespace
{

// One indirect record is three 32-bit group counts, so record 2 starts at byte 24.
constexpr std::size_t k_DispatchRecordSize = 3 * sizeof(std::uint32_t);

} // namespace

ShaderHandle LoadComputeShader(std::string_view path)
{
    const std::string file = Format("crowd/{0}.compute", path);
    return Resources::Exists(file) ? Resources::Load<ComputeShader>(file) : nullptr;
}

void Kernel::_Init(ShaderHandle shader)
{
    m_Shader = std::move(shader);
    // Zero marks the kernel as not found. Resetting it first means that a failed second _Init
    // cannot leave the old group size in force with the new shader.
    m_Numthreads = Int3(0);
    try
    {
        m_KernelId = Deref(m_Shader, "compute shader").FindKernel(m_KernelName);
        m_Numthreads = m_Shader->GroupSize(m_KernelId);
    }
    catch (const ArgumentException&)
    {
        Log::Exception();
    }
}

void Kernel::Dispatch(CommandBuffer& cmdBuffer, Int3 Count) const
{
    Dispatch_G(cmdBuffer, GroupsFor(Count));
}

void Kernel::Dispatch(Int3 Count) const
{
    Dispatch_G(GroupsFor(Count));
}

void Kernel::DispatchIndirect(CommandBuffer& cmdBuffer, const IndirectArgBuffer& argu, std::uint32_t offset) const
{
    if (IsFound())
        cmdBuffer.DispatchIndirect(m_Shader, m_KernelId, argu.GetBuffer(), offset * k_DispatchRecordSize);
}

void Kernel::DispatchIndirect(const IndirectArgBuffer& argu, std::uint32_t offset) const
{
    if (IsFound())
        m_Shader->DispatchIndirect(m_KernelId, *argu.GetBuffer(), offset * k_DispatchRecordSize);
}

void Kernel::Dispatch_G(CommandBuffer& cmdBuffer, Int3 group) const
{
    if (IsFound())
        cmdBuffer.Dispatch(m_Shader, m_KernelId, group);
}

void Kernel::Dispatch_G(Int3 group) const
{
    if (IsFound())
        m_Shader->Dispatch(m_KernelId, group);
}

// Rounds up, so a partly filled group still runs: 100 elements at 64 threads give 2 groups, and 0
// elements give 0. The lower bound of 1 avoids dividing by zero for a kernel that was not found,
// since this runs before IsFound is asked.
Int3 Kernel::GroupsFor(Int3 count) const
{
    const Vector3 groups = glm::ceil(Vector3(count) / Vector3(glm::max(m_Numthreads, 1)));
    return {TruncateToInt(groups.x), TruncateToInt(groups.y), TruncateToInt(groups.z)};
}

} // namespace Stanlo::Core::GPU

namespace Stanlo
{

std::shared_ptr<ShadersLibrary> ShadersLibrary::Read(const Field& field)
{
    auto library = std::make_shared<ShadersLibrary>();
    field.Read("Values", library->Values);
    return library;
}

Core::GPU::ShaderHandle ShadersLibrary::Get(std::int32_t id) const
{
    // Only the upper end is tested here, so a negative id goes on to CheckIndex and throws. With 2
    // shaders, id 2 gives null.
    return id < std::ssize(Values) ? Values[CheckIndex(id, Values.size())] : nullptr;
}

std::shared_ptr<ILibShaderLoader> ShadersLibrary::Initialize() const
{
    auto copy = std::make_shared<ShadersLibrary>();
    copy->SetName(Name());
    // Copies the list but shares the shaders, so changing the copy's list leaves this one as it
    // was.
    copy->Values = Values;
    return copy;
}

} // namespace Stanlo
