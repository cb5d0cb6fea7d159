/*
 * Runs compute kernels that share one GLSL ES source text. The constructor only scans that text
 * for kernel declarations; it compiles nothing. Both dispatch calls go through Use, which builds a
 * kernel's program when it is first needed, hands it the values and tells the caller whether to go
 * on. Release drops values and programs but keeps the source and the kernel list.
 */
#include "engine/compute/ComputeShader.h"

#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Shader.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <sstream>

namespace Engine
{

ComputeShader::ComputeShader(std::string source) : Asset(TypeOf<ComputeShader>()), m_Source(std::move(source))
{
    constexpr std::string_view k_Declaration = "#pragma kernel ";
    for (const std::string_view line : Split(m_Source, '\n'))
    {
        // The declaration has to start in the first column, so an indented or commented-out one is
        // skipped.
        if (!line.starts_with(k_Declaration))
            continue;
        Kernel& kernel = m_Kernels.emplace_back();
        Int3& size = kernel.GroupSize;
        std::istringstream(std::string(line.substr(k_Declaration.size()))) >> kernel.Name >> size.x >> size.y >> size.z;
        if (std::min({size.x, size.y, size.z}) < 1)
            throw InvalidDataException(Format("'{0}' needs a name and three group sizes.", line));
    }
}

std::shared_ptr<ComputeShader> ComputeShader::Load(AssetSource& source, const std::string& path)
{
    return std::make_shared<ComputeShader>(Shader::ReadSource(source, path));
}

std::int32_t ComputeShader::FindKernel(std::string_view name) const
{
    const auto found = std::ranges::find(m_Kernels, name, &Kernel::Name);
    if (found == m_Kernels.end())
        throw ArgumentException(Format("The compute shader '{0}' has no kernel '{1}'.", Name(), name));
    // An index is the position in declaration order; of two kernels with one name the first is
    // found.
    return static_cast<std::int32_t>(found - m_Kernels.begin());
}

Int3 ComputeShader::GroupSize(std::int32_t kernel) const
{
    return m_Kernels[CheckIndex(kernel, m_Kernels.size())].GroupSize;
}

ShaderValues& ComputeShader::Values(std::optional<std::int32_t> kernel)
{
    return kernel ? m_Kernels[CheckIndex(*kernel, m_Kernels.size())].Values : m_Values;
}

void ComputeShader::Dispatch(std::int32_t kernel, Int3 groups)
{
    // The counts are tested first, so an empty dispatch compiles nothing.
    if (std::min({groups.x, groups.y, groups.z}) < 1 || !Use(kernel))
        return;
    glDispatchCompute(groups.x, groups.y, groups.z);
    // GL does not order shader writes before later reads by itself; without the barrier the next
    // command could see stale data.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

void ComputeShader::DispatchIndirect(std::int32_t kernel, const GpuBuffer& arguments, std::size_t byteOffset)
{
    if (!arguments.IsAlive())
        return;
    // The device reads three group counts in a row from this offset, so the range must hold a
    // whole Int3.
    arguments.Require(byteOffset, sizeof(Int3));
    if (!Use(kernel))
        return;
    glBindBuffer(GL_DISPATCH_INDIRECT_BUFFER, arguments.GlName());
    glDispatchComputeIndirect(static_cast<GLintptr>(byteOffset));
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

bool ComputeShader::Use(std::int32_t index)
{
    // The index is checked before anything else, so a wrong one throws even where nothing could
    // run.
    Kernel& kernel = m_Kernels[CheckIndex(index, m_Kernels.size())];
    if (!IsAlive() || !GraphicsDevice::Exists() || kernel.IsBroken)
        return false;

    if (!kernel.Program || !*kernel.Program)
    {
        constexpr std::array k_Stages = {ShaderStage::Compute};
        const Int3 size = kernel.GroupSize;
        const std::string layout =
            Format("layout(local_size_x = {0}, local_size_y = {1}, local_size_z = {2}) in;\n#line 1\n", size.x, size.y,
                   size.z);
        kernel.IsBroken = true; // and so it stays if compiling throws
        kernel.Program.emplace(Name() + '.' + kernel.Name, layout + m_Source, k_Stages, std::span(&kernel.Name, 1));
        kernel.IsBroken = false;
    }
    return kernel.Program->Use({&kernel.Values, &m_Values});
}

void ComputeShader::Release()
{
    m_Values.Clear();
    for (Kernel& kernel : m_Kernels)
    {
        kernel.Values.Clear();
        kernel.Program.reset();
    }
}

} // namespace Engine
