#pragma once

#include "engine/animation/Animation.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Template.h"

// What goes into the bake of a crowd unit, and what comes out of it.
namespace Stanlo::Animation
{

enum class EMotionState : std::uint16_t
{
    Idle,
    Walk,
    Run,
    Build,
    Gather,
    Digging,
    Fight,
    Death,
    Count
};

enum class EShadowMode : std::int16_t
{
    Off,
    On,
    Fake,
    CapsuleShadow
};

enum class EFloatFMT : std::int32_t
{
    FMT_16Bits,
    FMT_32Bits
};

using ClipList = std::vector<std::shared_ptr<Engine::AnimationClip>>;

class MotionDefine;

struct MotionDefineConfig
{
    MotionDefineConfig() = default;
    explicit MotionDefineConfig(const MotionDefine& motion);

    /// The mean length of the clips, an empty entry counting as 0.
    void AutoSetAvgDuring();
    void Read(const Engine::Field& field);

    std::string MotionName;
    float AvgDuring = 1;
    ClipList Clips;
};

/// The clips that a unit picks from in one state.
class MotionDefine
{
public:
    MotionDefine() = default;
    MotionDefine(const MotionDefineConfig& config, EMotionState state)
        : m_State(state), m_AvgDuring(config.AvgDuring), m_Clips(config.Clips)
    {
    }

    [[nodiscard]] EMotionState State() const { return m_State; }
    [[nodiscard]] float AvgDuring() const { return m_AvgDuring; }
    [[nodiscard]] const ClipList& Clips() const { return m_Clips; }
    void Read(const Engine::Field& field);

private:
    EMotionState m_State = EMotionState::Idle;
    float m_AvgDuring = 5;
    ClipList m_Clips;
};

class AssetsToBake final : public Engine::Asset
{
public:
    using TemplateList = std::vector<std::shared_ptr<Engine::Template>>;

    AssetsToBake() : Asset(Engine::TypeOf<AssetsToBake>()) {}
    [[nodiscard]] static std::shared_ptr<AssetsToBake> Read(const Engine::Field& field);
    [[nodiscard]] std::size_t ByteSize() const override { return sizeof *this; }

    [[nodiscard]] const TemplateList& LodTemplates() const { return m_LodTemplates; }
    void SetLodTemplates(TemplateList templates) { m_LodTemplates = std::move(templates); }
    [[nodiscard]] const std::vector<MotionDefine>& Motions() const { return m_Motions; }
    void SetMotions(std::vector<MotionDefine> motions) { m_Motions = std::move(motions); }
    [[nodiscard]] const std::vector<std::string>& Sockets() const { return m_Sockets; }
    void SetSockets(std::vector<std::string> sockets) { m_Sockets = std::move(sockets); }
    [[nodiscard]] const std::shared_ptr<Engine::Template>& CapsuleShadowMesh() const { return m_CapsuleShadowMesh; }
    void SetCapsuleShadowMesh(std::shared_ptr<Engine::Template> mesh) { m_CapsuleShadowMesh = std::move(mesh); }

    EFloatFMT m_Format = EFloatFMT::FMT_16Bits;
    bool m_UseBlinn_Phong = false;
    std::int32_t m_DiscardSubmesh = -1;

private:
    TemplateList m_LodTemplates;
    std::vector<MotionDefine> m_Motions;
    std::vector<std::string> m_Sockets;
    std::shared_ptr<Engine::Template> m_CapsuleShadowMesh;
};

struct LodDesc
{
    Engine::Handle<Engine::Renderer> m_LodMesh;
    EShadowMode m_ShadowMode = EShadowMode::Off;
    bool m_ReceiveShadows = true;
};

struct LODMesh
{
    std::shared_ptr<Engine::Mesh> m_Mesh;
};

/// Where one clip lies in the animation texture.
struct BakeClipData
{
    std::int32_t StartPixelX = 0;  ///< The column of its first frame.
    std::int32_t HeightOffset = 0; ///< The row of its first bone.
    std::int32_t TextureRange = 0; ///< Its frames.
    float Duration = 0;

    void Read(const Engine::Field& field);
};
static_assert(sizeof(BakeClipData) == 16);

struct ParsedDataAsset
{
    /// Row n of each bone's matrix, with x the frame and y the bone. The half-precision rows win when they hold data.
    struct SkinData
    {
        std::vector<glm::u16vec4> Row16_0, Row16_1, Row16_2;
        std::vector<Engine::Vector4> Row32_0, Row32_1, Row32_2;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };

    /// Relative to its own LOD. The host draws triangles only, whatever the topology says.
    struct SubMeshDesc
    {
        std::int32_t topology = 0;
        std::int32_t indexStart = 0;
        std::int32_t indexCount = 0;
        std::int32_t baseVertex = 0;
        std::int32_t firstVertex = 0;
        std::int32_t vertexCount = 0;
    };

    enum class IndexFormat
    {
        UInt16,
        UInt32
    };

    struct MeshData
    {
        std::vector<std::int32_t> triangles;
        std::vector<Engine::Vector3> vertices;
        std::vector<Engine::Vector3> normals;
        std::vector<Engine::Vector4> tangents;
        std::vector<Engine::Vector2> uv0;
        std::vector<Engine::Vector4> uv2; ///< Bone, weight, bone, weight.
        IndexFormat format = IndexFormat::UInt16;
        std::vector<SubMeshDesc> submeshdescs;
    };

    /// `Count` clips from `StartIndex` on.
    struct MotionDesc
    {
        std::int32_t StartIndex = 0;
        std::int32_t Count = 0;
        float AvgDuration = 0;
        std::int32_t pading = 0;

        void Read(const Engine::Field& field);
    };
    static_assert(sizeof(MotionDesc) == 16);

    SkinData m_SkinData;
    std::vector<MeshData> m_LodMeshesData;
    MeshData m_CapsuleMeshData;
    std::vector<BakeClipData> m_ClipsData;
    std::int32_t m_SubMeshesCount = 0;
    std::vector<MotionDesc> m_Motions;
    std::int32_t m_SocketsCount = 0;
    std::int32_t m_BonesCount = 0;
};

class IUnitSetting
{
public:
    virtual ~IUnitSetting() = default;

    [[nodiscard]] virtual const ParsedDataAsset& GPUAsset() const = 0;
    [[nodiscard]] virtual std::span<const std::shared_ptr<Engine::Material>> Materials() const = 0;
    [[nodiscard]] virtual std::shared_ptr<Engine::Material> ImposterMaterial() const = 0;
};

} // namespace Stanlo::Animation
