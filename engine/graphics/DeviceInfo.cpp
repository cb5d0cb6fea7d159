/*
 * Asks the OpenGL driver for its name, version and a few abilities, and returns them as one
 * record. Without a device it makes no GL call and returns the defaults.
 */
#include "engine/graphics/DeviceInfo.h"

#include "engine/graphics/GraphicsDevice.h"

#include <GLES3/gl32.h>

namespace Engine
{
namespace
{

constexpr GLenum k_TotalMemoryKilobytes = 0x9048; // of GL_NVX_gpu_memory_info

std::string Text(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

GLint Number(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

DeviceInfo DeviceInfo::Query()
{
    if (!GraphicsDevice::Exists())
        return {};

    const auto has = [extensions = Text(GL_EXTENSIONS)](const char* name) {
        return extensions.find(name) != std::string::npos;
    };
    // Version 3.2 gives shader level 32. The memory query is an invalid enum unless the driver has
    // the extension, so it is made only then; its kilobytes become megabytes.
    return {.Name = Text(GL_RENDERER),
            .Version = Text(GL_VERSION),
            .Interface = "OpenGLES3",
            .ShaderLevel = Number(GL_MAJOR_VERSION) * 10 + Number(GL_MINOR_VERSION),
            .MemoryMegabytes = has("GL_NVX_gpu_memory_info") ? Number(k_TotalMemoryKilobytes) / 1024 : 0,
            .SupportsAstc = has("GL_KHR_texture_compression_astc_ldr")};
}

} // namespace Engine
