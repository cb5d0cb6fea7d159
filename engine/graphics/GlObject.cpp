/*
 * Creates and deletes OpenGL names and ties each to the device it was made on. Each object is
 * stamped with the current epoch, and OnDeviceChanged raises that epoch, which makes all older
 * names read as 0 at once without visiting their owners.
 */
#include "engine/graphics/GlObject.h"

#include "engine/core/Exception.h"

#include <GLES3/gl32.h>

#include <array>
#include <utility>

namespace Engine
{
namespace
{

// The shape of glGen* and glDelete*. Programs have no such pair, so small wrappers adapt them;
// they handle one name and ignore the count.
struct Lifetime
{
    void (*Create)(GLsizei, GLuint*);
    void (*Delete)(GLsizei, const GLuint*);
};

/// By GlObject::Kind.
const std::array<Lifetime, 6> k_Lifetimes = {{
    {glGenBuffers, glDeleteBuffers},
    {glGenFramebuffers, glDeleteFramebuffers},
    {[](GLsizei, GLuint* name) { *name = glCreateProgram(); },
     [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {glGenTextures, glDeleteTextures},
    {glGenVertexArrays, glDeleteVertexArrays},
}};

std::uint32_t s_Epoch = 0;
bool s_DeviceExists = false;
std::size_t s_LiveCount = 0;

} // namespace

GlObject::GlObject(Kind kind) : m_Kind(kind), m_Epoch(s_Epoch)
{
    if (!s_DeviceExists)
        throw InvalidOperationException("The runtime was started without graphics.");
    k_Lifetimes[static_cast<std::size_t>(kind)].Create(1, &m_Name);
    ++s_LiveCount;
}

GlObject& GlObject::operator=(GlObject other) noexcept
{
    // The parameter leaves with the old name and deletes it when it is destroyed.
    Swap(other);
    return *this;
}

GlObject::~GlObject()
{
    // A stale name must not be deleted, since the new device may have given the same number to
    // another object. It is not counted down either, because the device change already reset the
    // count.
    if (!*this)
        return;
    k_Lifetimes[static_cast<std::size_t>(m_Kind)].Delete(1, &m_Name);
    --s_LiveCount;
}

std::uint32_t GlObject::Name() const
{
    return m_Epoch == s_Epoch ? m_Name : 0;
}

std::size_t GlObject::LiveCount()
{
    return s_LiveCount;
}

void GlObject::OnDeviceChanged(bool exists)
{
    ++s_Epoch;
    s_DeviceExists = exists;
    s_LiveCount = 0;
}

void GlObject::Swap(GlObject& other) noexcept
{
    std::swap(m_Kind, other.m_Kind);
    std::swap(m_Name, other.m_Name);
    std::swap(m_Epoch, other.m_Epoch);
}

} // namespace Engine
