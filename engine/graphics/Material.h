#pragma once

#include "engine/graphics/Shader.h"

namespace Engine
{

enum class BlendMode
{
    Opaque,
    Alpha,
    Additive
};

enum class CullMode
{
    Back,
    Front,
    Off
};

struct RenderState
{
    static constexpr std::int32_t k_OpaqueQueue = 2000;
    static constexpr std::int32_t k_TransparentQueue = 3000; ///< From here on, draws go back to front.

    BlendMode Blend = BlendMode::Opaque;
    CullMode Cull = CullMode::Back;
    bool DepthTest = true;
    bool DepthWrite = true;
    std::int32_t Queue = k_OpaqueQueue; ///< Lower queues are drawn first.
};

/// A shader with its keywords, inputs and render state. Its JSON has "shader" and optionally "name", "keywords",
/// "values" (numbers, four numbers, "#colours", texture paths), "blend", "cull", "depthTest", "depthWrite", "queue".
class Material final : public Asset
{
public:
    explicit Material(std::shared_ptr<Shader> shader);
    [[nodiscard]] static std::shared_ptr<Material> Read(const Field& field);

    /// An independent copy that shares the shader and the textures.
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    [[nodiscard]] ShaderValues& Values() { return m_Values; }
    [[nodiscard]] const ShaderValues& Values() const { return m_Values; }
    [[nodiscard]] RenderState& State() { return m_State; }
    [[nodiscard]] const RenderState& State() const { return m_State; }

    void SetKeyword(const std::string& keyword, bool enabled);
    [[nodiscard]] bool HasKeyword(const std::string& keyword) const;

    /// Sets the device up for a draw whose own values take precedence. False when it cannot be drawn with.
    [[nodiscard]] bool Use(const ShaderValues* drawValues) const;

    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this + m_Values.ByteSize(); }

private:
    void Release() override { m_Values.Clear(); }

    std::shared_ptr<Shader> m_Shader;
    Keywords m_Keywords;
    ShaderValues m_Values;
    RenderState m_State;
};

} // namespace Engine
