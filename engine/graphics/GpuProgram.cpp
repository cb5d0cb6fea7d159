#include "engine/graphics/GpuProgram.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Text.h"
#include "engine/graphics/GraphicsDevice.h"

#include <GLES3/gl32.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine
{
namespace
{

constexpr std::string_view k_Preamble = "#version 320 es\n"
                                        "precision highp float;\n"
                                        "precision highp int;\n"
                                        "precision highp sampler2D;\n";

std::string InfoLog(GLuint object, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    std::string text(4096, '\0');
    GLsizei length = 0;
    read(object, static_cast<GLsizei>(text.size()), &length, text.data());
    return text.substr(0, static_cast<std::size_t>(length));
}

void AttachStage(GLuint program, const std::string& name, const std::string& source, ShaderStage stage,
                 std::span<const std::string> keywords)
{
    std::string text = std::string(k_Preamble) + "#define " + ToUpper(EnumName(stage)) + '\n';
    for (const std::string& keyword : keywords)
        text += "#define " + keyword + '\n';
    text += "#line 1\n" + source;

    constexpr std::array<GLenum, 3> k_Stages = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER};
    const GLuint shader = glCreateShader(k_Stages.at(static_cast<std::size_t>(stage)));
    const ScopeExit release([&] { glDeleteShader(shader); });
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        throw InvalidDataException(Format("{0} ({1}): {2}", name, stage, InfoLog(shader, glGetShaderInfoLog)));
    glAttachShader(program, shader);
}

template <typename T>
T ValueOrZero(const ShaderValues::Value* value)
{
    const T* held = std::get_if<T>(value);
    return held ? *held : T(0);
}

float AsFloat(const ShaderValues::Value* value)
{
    return ValueOrZero<float>(value) + static_cast<float>(ValueOrZero<std::int32_t>(value));
}

std::int32_t AsInt(const ShaderValues::Value* value)
{
    return ValueOrZero<std::int32_t>(value) + TruncateToInt(ValueOrZero<float>(value));
}

Texture& AsTexture(const ShaderValues::Value* value)
{
    const auto* held = std::get_if<std::shared_ptr<Texture>>(value);
    return held && *held && (*held)->IsAlive() ? **held : GraphicsDevice::Current().WhiteTexture();
}

} // namespace

GpuProgram::GpuProgram(const std::string& name, const std::string& source, std::span<const ShaderStage> stages,
                       std::span<const std::string> keywords)
    : m_Gl(GlObject::Kind::Program)
{
    if (Application::Settings().LogShaderCompilation)
        Log::Info("Compiling shader {0}", name);
    for (const ShaderStage stage : stages)
        AttachStage(m_Gl.Name(), name, source, stage, keywords);
    glLinkProgram(m_Gl.Name());

    GLint linked = GL_FALSE;
    glGetProgramiv(m_Gl.Name(), GL_LINK_STATUS, &linked);
    if (!linked)
        throw InvalidDataException(Format("{0}: {1}", name, InfoLog(m_Gl.Name(), glGetProgramInfoLog)));
    ListInputs();
}

void GpuProgram::Use(std::initializer_list<const ShaderValues*> sources) const
{
    glUseProgram(m_Gl.Name());
    for (const Input& input : m_Inputs)
    {
        const ShaderValues::Value* value = nullptr;
        for (auto source = sources.begin(); value == nullptr && source != sources.end(); ++source)
            value = *source ? (*source)->Find(input.Id) : nullptr;
        Apply(input, value ? value : ShaderValues::Globals().Find(input.Id));
    }
}

void GpuProgram::ListInputs()
{
    const GLuint program = m_Gl.Name();
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);

    std::uint32_t samplers = 0;
    for (GLuint index = 0; index < static_cast<GLuint>(count); ++index)
    {
        std::array<char, 128> name{};
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, name.size(), nullptr, &elements, &type, name.data());
        const Input input{name.data(), type, glGetUniformLocation(program, name.data()), samplers};
        if (input.Location < 0) // a member of a block
            continue;
        if (type == GL_SAMPLER_2D)
            glProgramUniform1i(program, input.Location, static_cast<GLint>(samplers++));
        m_Inputs.push_back(input);
    }
}

void GpuProgram::Apply(const Input& input, const ShaderValues::Value* value)
{
    const auto vector = ValueOrZero<Vector4>(value);
    switch (input.GlType)
    {
    case GL_FLOAT:
        return glUniform1f(input.Location, AsFloat(value));
    case GL_BOOL:
    case GL_INT:
        return glUniform1i(input.Location, AsInt(value));
    case GL_UNSIGNED_INT:
        return glUniform1ui(input.Location, static_cast<GLuint>(AsInt(value)));
    case GL_FLOAT_VEC2:
        return glUniform2f(input.Location, vector.x, vector.y);
    case GL_FLOAT_VEC3:
        return glUniform3f(input.Location, vector.x, vector.y, vector.z);
    case GL_FLOAT_VEC4:
        return glUniform4f(input.Location, vector.x, vector.y, vector.z, vector.w);
    case GL_FLOAT_MAT4:
        return glUniformMatrix4fv(input.Location, 1, GL_FALSE, glm::value_ptr(ValueOrZero<Matrix4x4>(value)));
    case GL_SAMPLER_2D:
        return AsTexture(value).Bind(input.Unit);
    default:
        throw NotSupportedException(Format("The shader input {0} has a type that cannot be set.", input.Id.Name()));
    }
}

} // namespace Engine
