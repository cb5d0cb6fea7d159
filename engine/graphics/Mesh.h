#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/graphics/GlObject.h"
#include "engine/math/Math.h"

namespace Engine
{

struct SubMesh
{
    std::uint32_t IndexStart = 0;
    std::uint32_t IndexCount = 0;
    std::uint32_t BaseVertex = 0; ///< Added to each of its indices.
};

/// Triangles, clockwise from the front. A vertex channel is empty or as long as Positions; a shader reads the
/// channels at locations 0 to 6, in this order, and an empty one as up, white or zero.
struct MeshData
{
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Color32> Colors;
    std::vector<Vector2> Uv0;
    std::vector<Vector4> Uv1;
    std::vector<Vector4> Uv2;
    std::vector<Vector4> Tangents;
    std::vector<std::uint32_t> Indices;
    std::vector<SubMesh> SubMeshes; ///< None means one that covers all indices.

    /// A square of `right` and `up` half-extents, seen from the side on which they point right and up.
    void AddQuad(Vector3 center, Vector3 right, Vector3 up);

    /// An axis-aligned box of six such squares.
    void AddBox(Vector3 center, Vector3 size);
};

/// Geometry that stays readable in memory, and reaches the device when it is first drawn. Its JSON is either
/// { "primitive": "Quad" | "Plane" | "Cube" }, of size 1, or "positions", "indices" and optionally "normals", "uv",
/// "uv2" and "subMeshes" (each an index start and count).
class Mesh final : public Asset
{
public:
    explicit Mesh(const MeshData& data = {});
    [[nodiscard]] static std::shared_ptr<Mesh> Read(const Field& field);

    [[nodiscard]] const MeshData& Data() const { return m_Data; }

    /// Copies into the memory it already has. Uneven channels and indices out of range are an ArgumentException.
    void SetData(const MeshData& data);

    /// Makes it the geometry of the following draws, uploading what has changed.
    void Bind();

    [[nodiscard]] std::size_t ByteSize() const override;

private:
    void Upload();
    void Release() override;

    MeshData m_Data;
    GlObject m_VertexArray;
    GlObject m_Vertices;
    GlObject m_Indices;
    bool m_Changed = true;
};

} // namespace Engine
