#pragma once

#include "engine/graphics/Material.h"

namespace Engine::Graphics
{

/// Covers `target` with `source` at once, as a plain copy or through a material that reads it as "_MainTex".
void Blit(std::shared_ptr<Texture> source, RenderTarget& target, std::shared_ptr<Material> material = nullptr);

/// What has been drawn to the screen so far, opaque. The pixels never leave the device.
[[nodiscard]] std::shared_ptr<RenderTarget> CopyScreen();

} // namespace Engine::Graphics
