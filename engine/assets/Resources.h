#pragma once

#include "engine/assets/AssetSource.h"

namespace Engine
{

/// Lists one file that the build compiled in. Both texts are literals.
struct EmbeddedFile
{
    EmbeddedFile(std::string_view path, std::string_view content);
};

/// The shaders and materials that the framework itself needs: each layer's resources/ folder, compiled in.
namespace Resources
{

inline constexpr std::string_view k_Prefix = "builtin:";

[[nodiscard]] AssetSource& Source();

/// `path` is the layer's name and the path under its resources/, as in "engine/shaders/Lit.glsl".
[[nodiscard]] bool Exists(std::string_view path);

template <std::derived_from<Asset> T>
[[nodiscard]] std::shared_ptr<T> Load(std::string_view path)
{
    return Source().Load<T>(std::string(k_Prefix).append(path));
}

} // namespace Resources
} // namespace Engine
