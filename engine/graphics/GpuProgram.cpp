#include "engine/graphics/GpuProgram.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Text.h"
#include "engine/graphics/GraphicsDevice.h"

#include <GLES3/gl32.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine
{
namespace
{

constexpr std::string_view k_Preamble = "#version 320 es\n"
                                        "precision highp float;\n"
                                        "precision highp int;\n"
                                        "precision highp sampler2D;\n"
                                        "precision highp sampler2DArray;\n"
                                        "precision highp image2D;\n"
                                        "precision highp image2DArray;\n";
constexpr std::string_view k_CounterSuffix = "_Counter";

// Works for shaders and programs alike, as both GL functions share this signature. A log beyond
// the 4096 characters is cut off; the reported length leaves out the terminator.
std::string InfoLog(GLuint object, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    std::string text(4096, '\0');
    GLsizei length = 0;
    read(object, static_cast<GLsizei>(text.size()), &length, text.data());
    return text.substr(0, static_cast<std::size_t>(length));
}

// Compiles one stage and attaches it. The same source serves all stages: a define named after the
// stage, and one for each keyword, select the parts that apply. The preamble comes first because
// GLSL demands #version at the very start.
void AttachStage(GLuint program, const std::string& name, const std::string& source, ShaderStage stage,
                 std::span<const std::string> keywords)
{
    std::string text = std::string(k_Preamble) + "#define " + ToUpper(EnumName(stage)) + '\n';
    for (const std::string& keyword : keywords)
        text += "#define " + keyword + '\n';
    // Restarts the numbering, so that compile errors give the lines of the source itself and not
    // of the text with the defines in front.
    text += "#line 1\n" + source;

    constexpr std::array<GLenum, 3> k_Stages = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER};
    const GLuint shader = glCreateShader(k_Stages.at(static_cast<std::size_t>(stage)));
    // Once attached, the shader is merely marked and lives on until the program is deleted. If
    // compiling fails, it is deleted as the exception leaves.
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

// Zero for an unset value and for one of another type, as std::get_if returns null for both. For a
// matrix that is all zeros, not the identity.
template <typename T>
T ValueOrZero(const ShaderValues::Value* value)
{
    const T* held = std::get_if<T>(value);
    return held ? *held : T(0);
}

float AsFloat(const ShaderValues::Value* value)
{
    // A value holds one type at a time, so at least one term is zero and the sum converts
    // whichever number is there: an int 3 becomes 3.0.
    return ValueOrZero<float>(value) + static_cast<float>(ValueOrZero<std::int32_t>(value));
}

std::int32_t AsInt(const ShaderValues::Value* value)
{
    // The reverse of AsFloat: 2.7 becomes 2.
    return ValueOrZero<std::int32_t>(value) + TruncateToInt(ValueOrZero<float>(value));
}

// Binds the texture only if it is alive and its kind matches the sampler; one with slices counts
// as an array. Anything else, including an unset value, falls back to white for a plain sampler
// and to no texture for an array.
void BindSampler(bool isArray, GLuint unit, const ShaderValues::Value* value)
{
    const auto* held = std::get_if<std::shared_ptr<Texture>>(value);
    if (held && *held && (*held)->IsAlive() && ((*held)->Slices() > 0) == isArray)
        return (*held)->Bind(unit);
    GraphicsDevice::Current().WhiteTexture().Bind(unit);
    // glBindTexture acts on the active unit, so this depends on the Bind above having selected it.
    if (isArray)
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

// For inputs without a fallback: an unset value, one of another type and a null pointer all throw.
// Whether the object is still alive is left to the caller.
template <typename T>
T& Required(PropertyId id, const ShaderValues::Value* value)
{
    const auto* held = std::get_if<std::shared_ptr<T>>(value);
    if (!held || !*held)
        throw InvalidOperationException(Format("The shader input {0} needs a {1}.", id.Name(), TypeOf<T>().Name()));
    return **held;
}

} // namespace

// Compiles every stage, links, and only then lists the inputs, since OpenGL knows the active ones
// after linking. If a step throws, m_Gl is already constructed and deletes the program.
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
    ListBlocks(GL_SHADER_STORAGE_BLOCK);
    ListBlocks(GL_UNIFORM_BLOCK);
}

// Makes the program current and applies its inputs. False means that a buffer or image it needs
// has been destroyed; what was bound up to that point stays bound. Blocks and images go first, so
// that the uniforms are not set in vain.
bool GpuProgram::Use(std::initializer_list<const ShaderValues*> sources) const
{
    // The first source that has the value wins, null sources are passed over, and the globals are
    // asked last.
    const auto find = [&](PropertyId id) {
        const ShaderValues::Value* value = nullptr;
        for (auto source = sources.begin(); value == nullptr && source != sources.end(); ++source)
            value = *source ? (*source)->Find(id) : nullptr;
        return value ? value : ShaderValues::Globals().Find(id);
    };

    glUseProgram(m_Gl.Name());
    if (!std::ranges::all_of(m_Blocks, [&](const Block& block) { return Apply(block, find(block.Id)); }) ||
        !std::ranges::all_of(m_Images, [&](const Input& image) { return ApplyImage(image, find(image.Id)); }))
        return false;
    for (const Input& input : m_Inputs)
        Apply(input, find(input.Id));
    return true;
}

// Sorts the active uniforms into images and all others, and gives each sampler a texture unit of
// its own, counting from 0.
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
        const GLint location = glGetUniformLocation(program, name.data());
        if (location < 0) // a member of a block
            continue;

        const std::string_view fullName = name.data();
        // OpenGL reports an array under its first element, so "_Weights[0]" is looked up as
        // "_Weights".
        const PropertyId id = fullName.ends_with("[0]") ? fullName.substr(0, fullName.rfind('[')) : fullName;
        if (type == GL_IMAGE_2D || type == GL_IMAGE_2D_ARRAY)
        {
            // OpenGL ES does not let a program's image units be set from outside; they come from
            // the shader's layout, so the unit is read back here.
            GLint unit = 0;
            glGetUniformiv(program, location, &unit);
            m_Images.push_back({id, type, location, elements, static_cast<GLuint>(unit)});
            continue;
        }
        m_Inputs.push_back({id, type, location, elements, samplers});
        // Set once, as the unit stays with the program; later only the texture bound to it
        // changes. The unit stored for inputs that are not samplers has no use.
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY)
            glProgramUniform1i(program, location, static_cast<GLint>(samplers++));
    }
}

// Runs once for storage blocks and once for uniform blocks. Binding points are those that the
// shader declares.
void GpuProgram::ListBlocks(std::uint32_t interface)
{
    const GLuint program = m_Gl.Name();
    GLint count = 0;
    glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    for (GLuint index = 0; index < static_cast<GLuint>(count); ++index)
    {
        const auto property = [&](GLenum which) {
            GLint value = 0;
            glGetProgramResourceiv(program, interface, index, 1, &which, 1, nullptr, &value);
            return static_cast<GLuint>(value);
        };
        std::array<char, 128> text{};
        glGetProgramResourceName(program, interface, index, text.size(), nullptr, text.data());
        std::string_view name = text.data();
        const bool isCounter = name.ends_with(k_CounterSuffix);
        // A block "_Points_Counter" is looked up as "_Points" and gets the hidden counter of that
        // buffer.
        name.remove_suffix(isCounter ? k_CounterSuffix.size() : 0);

        // A uniform block gets a buffer of its own, one element of the block's full size, to hold
        // values that arrive as bytes or in a buffer that is too small. Storage blocks have none,
        // and Apply tells the two kinds apart by that.
        std::shared_ptr<GpuBuffer> stage;
        if (interface == GL_UNIFORM_BLOCK)
            stage = std::make_shared<GpuBuffer>(1, property(GL_BUFFER_DATA_SIZE), BufferRole::Constant,
                                                BufferUsage::Dynamic);
        m_Blocks.push_back({name, property(GL_BUFFER_BINDING), isCounter, std::move(stage)});
    }
}

// Binds a buffer to the block. A uniform block given no buffer is filled from bytes, or with zeros
// when unset; a storage block without a buffer throws in Required.
bool GpuProgram::Apply(const Block& block, const ShaderValues::Value* value)
{
    if (block.Stage && !std::get_if<std::shared_ptr<GpuBuffer>>(value))
    {
        const Bytes* held = std::get_if<Bytes>(value);
        const std::span<std::byte> content = block.Stage->BeginWrite(0, 1);
        const std::size_t given = held ? std::min(held->size(), content.size()) : 0;
        // The window's old content is lost, so the rest has to be written: 20 bytes given to a
        // block of 32 leave 12 to clear. Bytes beyond the block are cut off.
        std::ranges::fill(content.subspan(given), std::byte{0});
        if (held)
            std::copy_n(held->begin(), given, content.begin());
        block.Stage->EndWrite(1);
        glBindBufferBase(GL_UNIFORM_BUFFER, block.Binding, block.Stage->GlName());
        return true;
    }

    GpuBuffer* buffer = &Required<GpuBuffer>(block.Id, value);
    // A destroyed buffer makes Use return false; without this test Require would throw.
    if (!buffer->IsAlive())
        return false;
    // Refuses a buffer with an open write window, as OpenGL cannot draw from mapped memory.
    buffer->Require(0, 0);
    if (block.IsCounter)
        buffer = buffer->Counter().get();
    // OpenGL needs a bound range at least as large as the block, so a 12-byte record for a 16-byte
    // block goes through the stage buffer.
    if (block.Stage && buffer->ByteSize() < block.Stage->ByteSize()) // a block is padded, a record is not
    {
        buffer->CopyTo(*block.Stage, buffer->ByteSize(), 0, 0);
        buffer = block.Stage.get();
    }
    glBindBufferBase(block.Stage ? GL_UNIFORM_BUFFER : GL_SHADER_STORAGE_BUFFER, block.Binding, buffer->GlName());
    return true;
}

// An unset image throws, while a destroyed one returns false, as with blocks.
bool GpuProgram::ApplyImage(const Input& input, const ShaderValues::Value* value)
{
    auto& texture = Required<Texture>(input.Id, value);
    if (texture.IsAlive())
        texture.BindImage(input.Unit);
    return texture.IsAlive();
}

// Sets an array uniform from raw bytes, taken as tightly packed elements of the shader's type.
void GpuProgram::ApplyArray(const Input& input, const Bytes& elements)
{
    const auto count = [&](std::size_t elementSize) {
        // Whole elements only, and no more than the shader declares: 40 bytes for a vec4[4] set 2
        // elements, and the last 8 bytes are dropped.
        return static_cast<GLsizei>(std::min<std::size_t>(elements.size() / elementSize, input.Elements));
    };
    const auto* floats = reinterpret_cast<const GLfloat*>(elements.data());
    switch (input.GlType)
    {
    case GL_INT:
        return glUniform1iv(input.Location, count(sizeof(GLint)), reinterpret_cast<const GLint*>(elements.data()));
    case GL_FLOAT:
        return glUniform1fv(input.Location, count(sizeof(float)), floats);
    case GL_FLOAT_VEC4:
        return glUniform4fv(input.Location, count(sizeof(Vector4)), floats);
    case GL_FLOAT_MAT4:
        return glUniformMatrix4fv(input.Location, count(sizeof(Matrix4x4)), GL_FALSE, floats);
    default:
        throw NotSupportedException(Format("The shader input {0} cannot be set from an array.", input.Id.Name()));
    }
}

// Applies one uniform or sampler. Uniforms keep their value in the program between draws, so an
// unset one is written as zero; otherwise it would still show what an earlier draw left.
void GpuProgram::Apply(const Input& input, const ShaderValues::Value* value)
{
    if (const Bytes* elements = std::get_if<Bytes>(value))
        return ApplyArray(input, *elements);

    const auto vector = ValueOrZero<Vector4>(value);
    switch (input.GlType)
    {
    case GL_FLOAT:
        return glUniform1f(input.Location, AsFloat(value));
    case GL_BOOL:
    case GL_INT:
        // Goes through AsInt, so a float of 0.5 given to a bool is truncated to 0 and reads as
        // false.
        return glUniform1i(input.Location, AsInt(value));
    case GL_UNSIGNED_INT:
        // A negative number wraps around: -1 becomes 4294967295.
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
    case GL_SAMPLER_2D_ARRAY:
        return BindSampler(input.GlType == GL_SAMPLER_2D_ARRAY, input.Unit, value);
    default:
        throw NotSupportedException(Format("The shader input {0} has a type that cannot be set.", input.Id.Name()));
    }
}

} // namespace Engine
