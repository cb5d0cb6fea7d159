#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

/// What the graphics driver says about itself. Empty and zero without a device, and for what it does not tell.
struct DeviceInfo
{
    [[nodiscard]] static DeviceInfo Query();

    std::string Name;
    std::string Version;
    std::string Interface;
    std::int32_t ShaderLevel = 0; ///< Ten times the version of the shading language.
    std::int32_t MemoryMegabytes = 0;
    bool SupportsAstc = false; ///< In every block size.
};

} // namespace Engine
