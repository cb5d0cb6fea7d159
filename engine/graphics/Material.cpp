/*
 * Holds a shader together with the keywords, values and render state to draw with. Read builds a
 * material from an asset field and Clone copies one. Use picks the shader variant for the
 * keywords, binds its inputs and then sets the device's blend, cull and depth state. The keyword
 * list is kept sorted and free of duplicates, which lookup and insertion both rely on.
 */
#include "engine/graphics/Material.h"

#include "engine/assets/Field.h"

#include <GLES3/gl32.h>

#include <algorithm>

namespace Engine
{
namespace
{

// The form of the field decides the type: 0.5 is a float, text is a texture reference unless it
// starts with '#', and all else is read as a vector.
ShaderValues::Value ReadShaderValue(const Field& field)
{
    if (field.IsNumber())
        return field.As<float>();
    if (field.IsText() && !field.As<std::string>().starts_with('#'))
        return field.As<std::shared_ptr<Texture>>();
    return field.As<Vector4>();
}

void SetCapability(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

// Sets each state in full, because the device still has those of the material used before.
void ApplyState(const RenderState& state)
{
    SetCapability(GL_BLEND, state.Blend != BlendMode::Opaque);
    const GLenum destination = state.Blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    // Alpha has a source factor of one, so that coverage adds up: 0.5 blended over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour's factor would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, destination, GL_ONE, destination);

    SetCapability(GL_CULL_FACE, state.Cull != CullMode::Off);
    glCullFace(state.Cull == CullMode::Front ? GL_FRONT : GL_BACK);

    // Turning GL_DEPTH_TEST off would also stop depth writes; GL_ALWAYS lets every fragment pass
    // and leaves writing to the mask below.
    glDepthFunc(state.DepthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.DepthWrite);
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader) : Asset(TypeOf<Material>()), m_Shader(std::move(shader))
{
    if (!m_Shader)
        throw ArgumentNullException("A material needs a shader.");
}

std::shared_ptr<Material> Material::Read(const Field& field)
{
    const auto shader = field["shader"].As<std::shared_ptr<Shader>>();
    if (!shader)
        field["shader"].Fail("a material needs a shader");

    auto material = std::make_shared<Material>(shader);
    material->SetName(field.ValueOr<std::string>("name", ""));
    // Going through SetKeyword sorts the list and drops repeated names.
    for (const std::string& keyword : field.ValueOr("keywords", Keywords()))
        material->SetKeyword(keyword, true);
    if (const auto values = field.Find("values"))
    {
        for (const auto& [name, value] : values->Members())
            material->m_Values.Set(name, ReadShaderValue(value));
    }

    RenderState& state = material->m_State;
    field.Read("blend", state.Blend);
    field.Read("cull", state.Cull);
    field.Read("depthTest", state.DepthTest);
    // Must follow the reading of Blend, since it supplies the defaults: a blended material writes
    // no depth and joins the transparent queue unless its field says otherwise.
    const bool isOpaque = state.Blend == BlendMode::Opaque;
    state.DepthWrite = field.ValueOr("depthWrite", isOpaque);
    state.Queue = field.ValueOr("queue", isOpaque ? RenderState::k_OpaqueQueue : RenderState::k_TransparentQueue);
    return material;
}

// The shader is shared with the original, while keywords and state can be changed separately.
std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>(m_Shader);
    copy->SetName(Name());
    copy->m_Keywords = m_Keywords;
    copy->m_Values = m_Values;
    copy->m_State = m_State;
    return copy;
}

void Material::SetKeyword(const std::string& keyword, bool enabled)
{
    if (!enabled)
        std::erase(m_Keywords, keyword);
    else if (!HasKeyword(keyword))
        m_Keywords.insert(std::ranges::lower_bound(m_Keywords, keyword), keyword);
}

bool Material::HasKeyword(const std::string& keyword) const
{
    return std::ranges::binary_search(m_Keywords, keyword);
}

bool Material::Use(const ShaderValues* drawValues) const
{
    const GpuProgram* program = IsAlive() ? m_Shader->Variant(m_Keywords) : nullptr;
    // The draw's values come first and so win over the material's; a null pointer is passed over.
    // On failure the render state stays untouched.
    if (program == nullptr || !program->Use({drawValues, &m_Values}))
        return false;
    ApplyState(m_State);
    return true;
}

} // namespace Engine
