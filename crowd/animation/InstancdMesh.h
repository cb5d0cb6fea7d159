#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/scene/Transform.h"

namespace Stanlo::Animation
{

/// Draws one mesh at many transforms, with one instanced draw for each sub-mesh. Shaders get four floats for each
/// instance as "_Customdata".
class InstancdMesh final : public Engine::Component
{
public:
    static constexpr std::size_t k_MaxInstances = 1023;

    /// Turns the object's own mesh renderer off, and returns the instance's index. One too many is an
    /// ArgumentOutOfRangeException. An instance whose transform has been destroyed is not seen.
    std::int32_t AddInstance(Engine::Handle<Engine::Transform> trasnform);
    void SetCustomData(std::int32_t index, Engine::Vector4 data);

    void Read(const Engine::Field& field) override;

    std::shared_ptr<Engine::Mesh> m_InstanceMesh;
    std::shared_ptr<Engine::Material> m_Material;

private:
    void OnPreRender() override;

    std::vector<Engine::Handle<Engine::Transform>> m_Transforms;
    std::vector<Engine::Matrix4x4> m_Matrics;
    std::array<Engine::Vector4, k_MaxInstances> m_CustomData{};
    std::shared_ptr<Engine::ShaderValues> m_Block = std::make_shared<Engine::ShaderValues>();
};

} // namespace Stanlo::Animation
