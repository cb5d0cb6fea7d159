#pragma once

#include "engine/graphics/GpuProgram.h"

namespace Engine
{

/// One GLSL ES file of compute kernels. A line "#pragma kernel Name x y z" declares a kernel and its group size; the
/// file is compiled with that name defined when the kernel first runs. An input comes from the kernel's values, else
/// from the shader's, else from the globals. A kernel index that the shader lacks is an ArgumentException.
class ComputeShader final : public Asset
{
public:
    explicit ComputeShader(std::string source);
    [[nodiscard]] static std::shared_ptr<ComputeShader> Load(AssetSource& source, const std::string& path);

    /// An ArgumentException when there is no such kernel.
    [[nodiscard]] std::int32_t FindKernel(std::string_view name) const;
    [[nodiscard]] Int3 GroupSize(std::int32_t kernel) const;

    /// One kernel's values, or with no kernel those that all of them share.
    [[nodiscard]] ShaderValues& Values(std::optional<std::int32_t> kernel = std::nullopt);

    /// Whatever follows sees the results. Nothing runs without a device, or when a bound buffer has been destroyed.
    void Dispatch(std::int32_t kernel, Int3 groups);

    /// The same, with the three group counts read by the device.
    void DispatchIndirect(std::int32_t kernel, const GpuBuffer& arguments, std::size_t byteOffset);

    [[nodiscard]] std::size_t ByteSize() const override { return m_Source.size(); }

private:
    struct Kernel
    {
        std::string Name;
        Int3 GroupSize{};
        ShaderValues Values;
        std::optional<GpuProgram> Program;
        bool IsBroken = false; ///< It did not compile, which has been reported.
    };

    [[nodiscard]] bool Use(std::int32_t index);
    void Release() override;

    std::string m_Source;
    std::vector<Kernel> m_Kernels;
    ShaderValues m_Values;
};

} // namespace Engine
