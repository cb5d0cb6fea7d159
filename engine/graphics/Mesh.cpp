/*
 * Builds triangle geometry on the processor, checks it and hands it to OpenGL ES on first use.
 * Read turns JSON into MeshData, and SetData validates and stores a copy, marking it as changed.
 * Bind then creates the device objects if needed and calls Upload for whatever is new. ChannelsOf
 * fixes the order of the vertex channels, which validation, size counting, upload and binding all
 * share, so a channel's place in that list is its attribute location.
 */
#include "engine/graphics/Mesh.h"

#include "engine/assets/Field.h"

#include <GLES3/gl32.h>

namespace Engine
{
namespace
{

enum class Primitive
{
    Quad,
    Plane,
    Cube
};

struct Channel
{
    // Keeps a view of the vector's bytes, not a copy, so the MeshData must outlive the channel and
    // stay unresized meanwhile. Size and type come from the element: three floats give 3 and
    // GL_FLOAT.
    template <glm::length_t Size, typename T>
    Channel(const std::vector<glm::vec<Size, T>>& values, Vector4 fallback)
        : Data(std::as_bytes(std::span(values))),
          Count(values.size()),
          Components(Size),
          ComponentType(std::same_as<T, float> ? GL_FLOAT : GL_UNSIGNED_BYTE),
          Fallback(fallback)
    {
    }

    std::span<const std::byte> Data;
    std::size_t Count;
    GLint Components;
    GLenum ComponentType;
    Vector4 Fallback;
};

/// By attribute location.
std::array<Channel, 7> ChannelsOf(const MeshData& data)
{
    const Vector4 zero(0);
    return {{{data.Positions, zero},
             {data.Normals, Vector4(k_Up, 0)},
             {data.Colors, k_White},
             {data.Uv0, zero},
             {data.Uv1, zero},
             {data.Uv2, zero},
             {data.Tangents, zero}}};
}

std::size_t VertexBytes(const MeshData& data)
{
    std::size_t size = 0;
    for (const Channel& channel : ChannelsOf(data))
        size += channel.Data.size();
    return size;
}

void Validate(const MeshData& data, SubMesh part)
{
    // The sum is taken in 64 bits, because a start near the 32-bit limit plus a count could wrap
    // round and pass the check.
    if (std::uint64_t{part.IndexStart} + part.IndexCount > data.Indices.size())
        throw ArgumentException("A sub-mesh runs past the mesh's indices");
    for (const std::uint64_t index : std::span(data.Indices).subspan(part.IndexStart, part.IndexCount))
    {
        // The base vertex counts too: with 8 positions and a base of 4, index 3 is the last one
        // allowed.
        if (index + part.BaseVertex >= data.Positions.size())
            throw ArgumentException("An index names a vertex that the mesh does not have");
    }
}

MeshData MakePrimitive(Primitive primitive)
{
    MeshData data;
    if (primitive == Primitive::Cube)
        data.AddBox(Vector3(0), Vector3(1));
    else
        data.AddQuad(Vector3(0), k_Right * 0.5f, (primitive == Primitive::Quad ? k_Up : k_Forward) * 0.5f);
    return data;
}

} // namespace

void MeshData::AddQuad(Vector3 center, Vector3 right, Vector3 up)
{
    // Indices are relative to the whole mesh, so a second quad starts at 4 and adds 4, 5, 6, 4, 6,
    // 7. Only positions, normals and the first UV channel grow here; other channels that are in
    // use must be extended by the caller, or SetData refuses the mesh.
    const auto first = static_cast<std::uint32_t>(Positions.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
    {
        // Maps a corner's 0 or 1 to -1 or 1, so the same pair serves as UV and as direction from
        // the center.
        Positions.push_back(center + right * (corner.x * 2 - 1) + up * (corner.y * 2 - 1));
        Normals.push_back(Normalized(glm::cross(up, right)));
        Uv0.push_back(corner);
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
        Indices.push_back(first + corner);
}

void MeshData::AddBox(Vector3 center, Vector3 size)
{
    const Vector3 half = size * 0.5f;
    for (const Vector3 normal : {k_Right, -k_Right, k_Up, -k_Up, k_Forward, -k_Forward})
    {
        // The top and bottom faces need another up vector, since one parallel to the normal would
        // make the cross product below zero.
        const Vector3 up = normal.y == 0 ? k_Up : k_Forward;
        // Multiplying by half works per axis: a size of (2, 4, 6) puts the top face 2 above the
        // center. Corners are not shared between faces, which gives 24 vertices, each with its own
        // face's normal.
        AddQuad(center + normal * half, glm::cross(normal, up) * half, up * half);
    }
}

Mesh::Mesh(const MeshData& data) : Asset(TypeOf<Mesh>())
{
    SetData(data);
}

std::shared_ptr<Mesh> Mesh::Read(const Field& field)
{
    if (const auto primitive = field.Find("primitive"))
    {
        // The same JSON string picks the shape and becomes the mesh's name.
        auto mesh = std::make_shared<Mesh>(MakePrimitive(primitive->As<Primitive>()));
        mesh->SetName(primitive->As<std::string>());
        return mesh;
    }

    MeshData data;
    ReadValue(field["positions"], data.Positions);
    ReadValue(field["indices"], data.Indices);
    field.Read("normals", data.Normals);
    field.Read("uv", data.Uv0);
    field.Read("uv2", data.Uv2);
    for (const glm::uvec2 part : field.ValueOr("subMeshes", std::vector<glm::uvec2>()))
        data.SubMeshes.push_back({part.x, part.y});
    try
    {
        return std::make_shared<Mesh>(data);
    }
    catch (const ArgumentException& error)
    {
        field.Fail(error.what());
    }
}

void Mesh::SetData(const MeshData& data)
{
    // Everything is checked before m_Data is touched, so a rejected mesh leaves the previous
    // geometry in place.
    for (const Channel& channel : ChannelsOf(data))
    {
        if (channel.Count != 0 && channel.Count != data.Positions.size())
            throw ArgumentException("A vertex channel is not as long as the positions");
    }
    const SubMesh whole{0, static_cast<std::uint32_t>(data.Indices.size())};
    for (const SubMesh part : data.SubMeshes.empty() ? std::span(&whole, 1) : std::span(data.SubMeshes))
        Validate(data, part);

    m_Data = data;
    // Stored data thus has at least one sub-mesh, which lets a renderer loop over the parts
    // without a special case.
    if (m_Data.SubMeshes.empty())
        m_Data.SubMeshes.push_back(whole);
    m_Changed = true;
}

void Mesh::Bind()
{
    if (!m_VertexArray)
    {
        m_VertexArray = GlObject(GlObject::Kind::VertexArray);
        m_Vertices = GlObject(GlObject::Kind::Buffer);
        m_Indices = GlObject(GlObject::Kind::Buffer);
        // New buffers are empty, so the data must go up even if an earlier set of buffers already
        // had it.
        m_Changed = true;
    }
    // Must come before Upload, whose index buffer binding and attribute pointers are recorded in
    // the bound vertex array.
    glBindVertexArray(m_VertexArray.Name());
    if (std::exchange(m_Changed, false))
        Upload();

    // The value of an attribute without an array belongs to the context, not to the vertex array.
    GLuint location = 0;
    for (const Channel& channel : ChannelsOf(m_Data))
    {
        if (channel.Count == 0)
            glVertexAttrib4fv(location, &channel.Fallback.x);
        ++location;
    }
}

std::size_t Mesh::ByteSize() const
{
    // Counts the bytes twice once device objects exist, for the copy in memory and the one on the
    // device.
    return (VertexBytes(m_Data) + std::span(m_Data.Indices).size_bytes()) * (m_VertexArray ? 2 : 1);
}

void Mesh::Upload()
{
    const std::span indices(m_Data.Indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices.Name());
    // Reserves room for all channels, which are then laid end to end. Four vertices with
    // positions, normals and one UV set take 48 + 48 + 32 bytes, at offsets 0, 48 and 96.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexBytes(m_Data)), nullptr, GL_STATIC_DRAW);

    GLuint location = 0;
    GLintptr offset = 0;
    for (const Channel& channel : ChannelsOf(m_Data))
    {
        if (channel.Count == 0)
        {
            // The vertex array remembers enabled attributes, so a channel that has become empty
            // must be switched off, or draws would keep fetching from its old offset.
            glDisableVertexAttribArray(location++);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, offset, std::ssize(channel.Data), channel.Data.data());
        // Integer components are normalized, so a color byte of 255 reaches the shader as 1.0. The
        // pointer argument is an offset into the buffer bound to GL_ARRAY_BUFFER at this moment.
        glVertexAttribPointer(location, channel.Components, channel.ComponentType, channel.ComponentType != GL_FLOAT, 0,
                              reinterpret_cast<const void*>(offset));
        glEnableVertexAttribArray(location++);
        offset += std::ssize(channel.Data);
    }
}

void Mesh::Release()
{
    m_Data = MeshData();
    m_VertexArray = {};
    m_Vertices = {};
    m_Indices = {};
}

} // namespace Engine
