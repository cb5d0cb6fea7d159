/*
 * Draws a texture over a whole render target at once, and copies the screen by doing so into a new
 * target of the same size.
 */
#include "engine/graphics/Blit.h"

#include "engine/assets/Field.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"

namespace Engine::Graphics
{

void Blit(std::shared_ptr<Texture> source, RenderTarget& target, std::shared_ptr<Material> material)
{
    MeshData cover;
    cover.AddQuad(Vector3(0), k_Right, k_Up);
    // The texture goes into the values of this one draw, so the material, which may be shared,
    // stays unchanged.
    const auto values = std::make_shared<ShaderValues>();
    values->Set("_MainTex", std::move(source));
    if (!material)
        material = Resources::Load<Material>("engine/materials/Copy.material.json");

    SetView(target, Matrix4x4(1));
    DrawNow({.Geometry = std::make_shared<Mesh>(cover), .Surface = std::move(material), .Values = values});
}

std::shared_ptr<RenderTarget> CopyScreen()
{
    RenderTarget& screen = GraphicsDevice::Current().ScreenTarget();
    auto copy = std::make_shared<RenderTarget>(screen.Size(), false);
    // Blit wants shared ownership of its source, so the screen target must itself be held by a
    // shared_ptr.
    Blit(std::static_pointer_cast<Texture>(screen.shared_from_this()), *copy);
    return copy;
}

} // namespace Engine::Graphics
