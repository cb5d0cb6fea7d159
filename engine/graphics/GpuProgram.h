#pragma once

#include "engine/graphics/ShaderValues.h"

namespace Engine
{

enum class ShaderStage
{
    Vertex,
    Fragment,
    Compute
};

/// A linked program that knows its own inputs, and binds them by name.
class GpuProgram
{
public:
    /// Compiles `source` once for each stage, with VERTEX, FRAGMENT or COMPUTE and the keywords defined. A failure is
    /// an InvalidDataException with the compiler's words.
    GpuProgram(const std::string& name, const std::string& source, std::span<const ShaderStage> stages,
               std::span<const std::string> keywords);

    /// Makes it current. Each input comes from the first of `sources` that has it (null ones are passed over), then
    /// from the globals. What nobody has set is zero, or a white texture; but a storage block or an image without
    /// a value is an InvalidOperationException. False when one of those has been destroyed: the program must not run.
    [[nodiscard]] bool Use(std::initializer_list<const ShaderValues*> sources) const;

    /// False once its device has gone.
    explicit operator bool() const { return static_cast<bool>(m_Gl); }

private:
    struct Input
    {
        PropertyId Id;
        std::uint32_t GlType;
        std::int32_t Location;
        std::int32_t Elements;
        std::uint32_t Unit; ///< For a sampler or an image.
    };

    struct Block
    {
        PropertyId Id;
        std::uint32_t Binding;
        bool IsCounter;                   ///< Stands for the hidden counter of the buffer `Id`.
        std::shared_ptr<GpuBuffer> Stage; ///< For a uniform block: carries a value that is no buffer.
    };

    void ListInputs();
    void ListBlocks(std::uint32_t interface);
    [[nodiscard]] static bool Apply(const Block& block, const ShaderValues::Value* value);
    [[nodiscard]] static bool ApplyImage(const Input& input, const ShaderValues::Value* value);
    static void ApplyArray(const Input& input, const Bytes& elements);
    static void Apply(const Input& input, const ShaderValues::Value* value);

    GlObject m_Gl;
    std::vector<Input> m_Inputs;
    std::vector<Input> m_Images;
    std::vector<Block> m_Blocks;
};

} // namespace Engine
