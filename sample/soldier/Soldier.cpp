/*
 * Builds the whole asset of a soldier in code, from tables of tapering blocks and formulas for his
 * poses. MakeSoldier turns the blocks into one mesh per level of detail, samples each motion into
 * bone matrices, and hands both to the crowd's Helper. The soldier and his sword read one
 * animation texture and are coloured from one palette, from which the imposter's picture is
 * painted too. The numbers of the bones and paints tie these steps together, so a change to either
 * enum must be carried into the tables and lists that rely on its order.
 */
#include "sample/soldier/Soldier.h"

#include "crowd/animation/Helper.h"
#include "engine/assets/Resources.h"

namespace Sample
{

using namespace Engine;
using namespace Stanlo::Animation;

namespace
{

// A bone's number is its place in the list that BoneMatrices returns, its row in the baked skin
// data and the value written to uv2, so all of them must keep this order.
enum Bone
{
    Body,
    LeftLeg,
    RightLeg,
    ShieldArm,
    SwordArm,
    BoneCount
};

/// The texels of the palette.
enum Paint
{
    // The order is that of the pixels in Palette and of the digits in k_ImposterRows, where '0' is
    // Tunic and '4' is Leather.
    Tunic,
    Trim,
    Skin,
    Steel,
    Leather,
    PaintCount
};

/// A block that may taper. Only the faces that can be seen are made.
struct Part
{
    Bone Follows;
    Paint Colour;
    Vector3 Base; ///< The middle of its bottom.
    Vector3 Size; ///< At the bottom.
    float Taper;  ///< The size of its top, as a share of that.
    bool HasTop;
    int LastLod; ///< Left out beyond this level.
};

// Levels run from 0 to 2. By the LastLod values in k_Parts they have 92, 64 and 36 triangles: a
// block costs 8 for its sides and 2 more for a top.
constexpr int k_Lods = 3;
constexpr float k_HipHeight = 0.8f;
constexpr float k_ShoulderHeight = 1.36f;
constexpr float k_FramesPerSecond = 30;

// Tops are left out where another block hides them. The legs end at 0.8, inside the tunic that
// starts at 0.66, and the head ends at 1.42 + 0.22 = 1.64, just inside the helmet that starts at
// 1.62.
constexpr Part k_Parts[] = {
    {Body, Tunic, {0, 0.66f, 0}, {0.46f, 0.76f, 0.3f}, 1.16f, true, 2},
    {Body, Steel, {0, 1.62f, -0.01f}, {0.38f, 0.28f, 0.4f}, 0.3f, true, 2},
    {Body, Skin, {0, 1.42f, 0.01f}, {0.26f, 0.22f, 0.27f}, 1.1f, false, 1},
    {Body, Trim, {0, 1.84f, -0.03f}, {0.06f, 0.16f, 0.22f}, 1.5f, true, 0},
    {LeftLeg, Leather, {-0.13f, 0, 0}, {0.17f, k_HipHeight, 0.2f}, 1.15f, false, 2},
    {RightLeg, Leather, {0.13f, 0, 0}, {0.17f, k_HipHeight, 0.2f}, 1.15f, false, 2},
    {ShieldArm, Tunic, {-0.34f, 0.86f, 0}, {0.12f, 0.56f, 0.14f}, 1.4f, true, 0},
    {ShieldArm, Trim, {-0.36f, 0.62f, 0.14f}, {0.34f, 0.62f, 0.06f}, 1.4f, true, 1},
    {SwordArm, Tunic, {0.34f, 0.9f, 0}, {0.12f, 0.52f, 0.14f}, 1.4f, true, 1},
    {SwordArm, Skin, {0.34f, 0.78f, 0}, {0.13f, 0.12f, 0.14f}, 1, false, 0},
};

/// Around the sword's grip, with the blade up.
constexpr Part k_SwordParts[] = {
    {SwordArm, Steel, {0, 0.12f, 0}, {0.05f, 0.8f, 0.13f}, 0.25f, false, 0},
    {SwordArm, Leather, {0, 0.08f, 0}, {0.08f, 0.05f, 0.28f}, 1, true, 0},
};
// The middle of the sword hand, whose block runs from 0.78 to 0.9.
constexpr Vector3 k_Grip{0.34f, 0.84f, 0};
// In degrees. The blade points up before the turn, so a positive pitch tips it forward, opposite
// to a hanging limb.
constexpr float k_SwordPitch = 65;

/// Top row first; the digits are paints.
constexpr std::string_view k_ImposterRows[] = {
    "...11...", "...33..3", "..3333.3", "..2222.3", ".00000.3", "11000003",
    "11000002", "110000..", "..0000..", "..4..4..", "..4..4..", "..4..4..",
};

/// Pitches in degrees, with positive swinging a hanging limb backward.
struct Pose
{
    // Lifts the whole figure, legs included; negative values lower it.
    float Bob = 0;
    // Pitches the body about the hips. The arms go with it, but the legs do not.
    float Lean = 0;
    float Twist = 0;
    // The left leg takes this angle and the right leg its negative, so 32 sets the legs 64 degrees
    // apart.
    float Stride = 0;
    // Both arm angles are relative to the body, so they come on top of its lean and twist.
    float ShieldArm = 0;
    float SwordArm = 0;
};

// A row of k_Motions. BakeMotions calls At with phases from 0 up to, but not including, 1, so a
// motion that loops must have the same pose at both ends.
struct Motion
{
    const char* Name;
    float Duration; ///< Not a divisor of a second, so that the whole seconds of a spawn spread a squad's phases.
    Pose (*At)(float phase);
};

// One full cycle per phase: 0 at both ends, 1 at a quarter and -1 at three quarters, so motions
// built on it join up when they repeat.
float Wave(float phase)
{
    return std::sin(phase * 2 * k_Pi);
}

// The constant stride keeps the feet apart. The arms sway against each other: at a quarter of the
// phase the shield arm is at -6 and the sword arm at -14.
Pose Idle(float phase)
{
    return {
        .Bob = 0.012f * Wave(phase), .Stride = 4, .ShieldArm = -8 + 2 * Wave(phase), .SwordArm = -10 - 4 * Wave(phase)};
}

Pose Walk(float phase)
{
    // Squaring the swing makes the body dip twice a cycle, whenever the legs are furthest apart.
    // At a quarter of the phase the left leg is 32 back, the shield arm 26 forward and the sword
    // arm 14 back, so each arm moves against the leg on its side.
    const float swing = Wave(phase);
    return {-0.07f * swing * swing, 6, 5 * swing, 32 * swing, -14 - 12 * swing, -12 + 26 * swing};
}

/// A slow wind-up, a quick cut, and back to guard.
Pose Attack(float phase)
{
    // Climbs to 1 by phase 0.45, holds until 0.5 and is back at 0 by 0.65. At its height the sword
    // arm stands at -25 - 120 = -145 degrees.
    const float raised = glm::smoothstep(0.0f, 0.45f, phase) - glm::smoothstep(0.5f, 0.65f, phase);
    // Rises while the raised arm falls, holds from 0.65 to 0.7 and fades by the end. Both curves
    // are 0 at phases 0 and 1, so the attack ends in the guard it began with.
    const float lunge = glm::smoothstep(0.5f, 0.65f, phase) - glm::smoothstep(0.7f, 1.0f, phase);
    return {-0.04f - 0.04f * lunge, 16 * lunge - 8 * raised, 18 * raised - 20 * lunge, 16 + 10 * lunge, -24,
            -25 - 120 * raised};
}

// In the order of SoldierMotion, since a motion is known by its index here.
constexpr Motion k_Motions[] = {{"idle", 2.3f, Idle}, {"walk", 0.87f, Walk}, {"attack", 0.93f, Attack}};

// Turns about a point on the vertical axis. The translation pivot - rotation * pivot brings the
// pivot back to where it was, so only what lies away from it moves.
Matrix4x4 TurnAround(float height, float pitch, float yaw = 0)
{
    const Quaternion rotation = FromEuler({pitch, yaw, 0});
    const Vector3 pivot = k_Up * height;
    return TRS(pivot - rotation * pivot, rotation, Vector3(1));
}

std::array<Matrix4x4, BoneCount> BoneMatrices(const Pose& pose)
{
    const Matrix4x4 root = TRS(k_Up * pose.Bob, k_IdentityRotation, Vector3(1));
    // Matrices apply from right to left: a limb first turns about its own joint, then follows the
    // body if it is an arm, and is lifted by the root last.
    const Matrix4x4 body = root * TurnAround(k_HipHeight, pose.Lean, pose.Twist);
    return {body, root * TurnAround(k_HipHeight, pose.Stride), root * TurnAround(k_HipHeight, -pose.Stride),
            body * TurnAround(k_ShoulderHeight, pose.ShieldArm), body * TurnAround(k_ShoulderHeight, pose.SwordArm)};
}

void BakeMotions(ParsedDataAsset& baked)
{
    std::vector<std::array<Matrix4x4, BoneCount>> frames;
    for (const Motion& motion : k_Motions)
    {
        // Truncated, so the walk's 0.87 * 30 = 26.1 gives 26 frames and the attack's 27.9 gives
        // 27.
        const std::int32_t count = TruncateToInt(motion.Duration * k_FramesPerSecond);
        // Each motion has a single clip. Its index is the size of the clip list before the next
        // line adds it, so the two lines must stay in this order.
        baked.m_Motions.push_back({static_cast<std::int32_t>(baked.m_ClipsData.size()), 1, motion.Duration});
        baked.m_ClipsData.push_back({static_cast<std::int32_t>(frames.size()), 0, count, motion.Duration});
        // Dividing by the count stops short of phase 1, which would repeat the pose of phase 0.
        // The walk's last frame is at 25/26.
        for (std::int32_t frame = 0; frame < count; ++frame)
            frames.push_back(BoneMatrices(motion.At(static_cast<float>(frame) / static_cast<float>(count))));
    }

    ParsedDataAsset::SkinData& skin = baked.m_SkinData;
    skin.Width = static_cast<std::int32_t>(frames.size());
    skin.Height = baked.m_BonesCount = BoneCount;
    // One row per bone and one column per frame, with the frames of all motions end to end. Frame
    // f of bone b is therefore at b * Width + f, and swapping the loops would scramble the
    // texture.
    for (int bone = 0; bone < BoneCount; ++bone)
    {
        for (const auto& frame : frames)
        {
            // glm stores columns, so the transpose makes the rows addressable. The fourth is
            // dropped, being 0, 0, 0, 1 for such a transform.
            const Matrix4x4 rows = glm::transpose(frame[bone]);
            skin.Row32_0.push_back(rows[0]);
            skin.Row32_1.push_back(rows[1]);
            skin.Row32_2.push_back(rows[2]);
        }
    }
}

void AddPart(ParsedDataAsset::MeshData& mesh, const Part& part, const Matrix4x4& placement)
{
    // The index wraps, so the side after the third meets corner 0 again. As a number, top is 0 or
    // 1 and picks the height: the tunic is 0.46 wide below and 0.46 * 1.16 = 0.53 above.
    const auto corner = [&](int index, bool top) {
        constexpr Vector2 k_Around[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const Vector2 flat = k_Around[index % 4] * (top ? part.Taper : 1) * 0.5f;
        return TransformPoint(placement, part.Base + Vector3(flat.x, top, flat.y) * part.Size);
    };
    const auto addFace = [&](const std::array<Vector3, 4>& corners) {
        // Indices come before the vertices because they count from the present size: a second face
        // gets 4, 5, 6, 4, 6, 7.
        for (const int index : {0, 1, 2, 0, 2, 3})
            mesh.triangles.push_back(static_cast<std::int32_t>(mesh.vertices.size()) + index);
        for (const Vector3 position : corners)
        {
            mesh.vertices.push_back(position);
            // Every face has its own four vertices, which keeps the shading flat. The normal
            // follows from the order of the corners, and the callers list them so that it points
            // outward.
            mesh.normals.push_back(Normalized(glm::cross(corners[1] - corners[0], corners[2] - corners[0])));
            // The middle of the paint's texel: with five paints Tunic is at 0.1 and Leather at
            // 0.9.
            mesh.uv0.emplace_back((static_cast<float>(part.Colour) + 0.5f) / float{PaintCount}, 0.5f);
            mesh.uv2.emplace_back(part.Follows, 1, Body, 0);
        }
    };
    for (int side = 0; side < 4; ++side)
        addFace({corner(side, false), corner(side, true), corner(side + 1, true), corner(side + 1, false)});
    if (part.HasTop)
        addFace({corner(0, true), corner(3, true), corner(2, true), corner(1, true)});
}

ParsedDataAsset::MeshData Model(std::span<const Part> parts, int lod, const Matrix4x4& placement = Matrix4x4(1))
{
    ParsedDataAsset::MeshData mesh;
    for (const Part& part : parts)
    {
        if (lod <= part.LastLod)
            AddPart(mesh, part, placement);
    }
    mesh.submeshdescs = {{.indexCount = static_cast<std::int32_t>(mesh.triangles.size()),
                          .vertexCount = static_cast<std::int32_t>(mesh.vertices.size())}};
    return mesh;
}

Bitmap Palette(Color team)
{
    // Trim is the team colour mixed 45 percent towards white, so a channel of 0.2 becomes 0.56.
    return {{PaintCount, 1},
            {ToColor32({Vector3(team), 1}),
             ToColor32({glm::mix(Vector3(team), Vector3(1), 0.45f), 1}),
             {238, 190, 150, 255},
             {200, 206, 216, 255},
             {92, 66, 48, 255}}};
}

Bitmap ImposterPicture(const Bitmap& palette)
{
    Bitmap picture{Int2(k_ImposterRows[0].size(), std::size(k_ImposterRows))};
    // The drawing has its top row first but the bitmap takes the bottom row first, hence the
    // reverse walk. The width comes from the first row, so all rows must be equally long.
    for (auto row = std::rbegin(k_ImposterRows); row != std::rend(k_ImposterRows); ++row)
    {
        for (const char paint : *row)
            picture.Pixels.push_back(paint == '.' ? Color32(0) : palette.At({paint - '0', 0}));
    }
    return picture;
}

void Dress(Material& material, const Bitmap& picture)
{
    auto texture = std::make_shared<Texture>(picture);
    // Without blending, a texel of the palette cannot bleed into its neighbour.
    texture->SetFilter(FilterMode::Point);
    material.Values().Set("_MainTex", std::move(texture));
    material.Values().Set("_Color", k_White);
}

std::shared_ptr<Material> MakeMaterial(const std::string& shader, const Bitmap& picture)
{
    auto material = std::make_shared<Material>(Resources::Load<Shader>("crowd/crowd.rendering/shaders/" + shader));
    Dress(*material, picture);
    return material;
}

/// With an empty mesh and a bare material, which its copies share and the bake fills in.
std::shared_ptr<Template> MakeBlankTemplate()
{
    FieldContext context(std::make_shared<Document>("Soldier", R"({ "name": "Soldier", "components": [
        { "type": "MeshFilter", "mesh": { "positions": [], "indices": [] } },
        { "type": "MeshRenderer", "materials": [{ "shader": "builtin:crowd/crowd.rendering/shaders/Crowd.glsl" }] }
    ] })"));
    return Template::Read(Field(context));
}

std::shared_ptr<AttachmentAsset> MakeSword(const Bitmap& palette, const std::shared_ptr<Texture>& animation)
{
    // Places the vertices in the soldier's own space, as the arm's are, so that the arm's baked
    // matrices move the sword with the hand.
    const Matrix4x4 inHand = TRS(k_Grip, FromEuler({k_SwordPitch, 0, 0}), Vector3(1));
    const ParsedDataAsset baked{.m_LodMeshesData = {Model(k_SwordParts, 0, inHand)}};
    const std::shared_ptr<Material> material = MakeMaterial("Attachment.glsl", palette);
    material->Values().Set("_Animation_Texture", animation);
    material->Values().Set("_SocketBone", std::int32_t{SwordArm});

    auto attachments = std::make_shared<AttachmentAsset>();
    attachments->m_Data.push_back({material, Helper::CreateLodMeshes(baked).front().m_Mesh});
    return attachments;
}

std::shared_ptr<Mesh> MakeImposterMesh()
{
    MeshData card;
    card.AddQuad(k_Up * 0.95f, k_Right * -0.55f, k_Up * 0.95f);
    return std::make_shared<Mesh>(card);
}

} // namespace

std::shared_ptr<CrowdUnitAsset> MakeSoldier(Color teamColor, std::string name)
{
    ParsedDataAsset baked{.m_SubMeshesCount = 1, .m_SocketsCount = 1};
    for (int lod = 0; lod < k_Lods; ++lod)
        baked.m_LodMeshesData.push_back(Model(k_Parts, lod));
    // Must come before the animation texture, which is made from the frames that this bakes.
    BakeMotions(baked);
    const std::shared_ptr<Texture> animation = Helper::CreateAnimationTexture(baked);
    const Bitmap palette = Palette(teamColor);

    auto unit = std::make_shared<CrowdUnitAsset>();
    // The name is used twice, so it is moved only at the second use.
    unit->SetName(name);
    unit->AssetName = std::move(name);
    unit->m_Template = MakeBlankTemplate();
    // The mesh and material of the template start out bare; the next three lines fill them in
    // place.
    const Helper::SharedModel model = Helper::GetSharedModel(*unit->m_Template);
    model.Mesh->SetData(Helper::CombineMesh(baked, -1)->Data());
    Dress(*model.Materials.front(), palette);
    model.Materials.front()->Values().Set("_Animation_Texture", animation);

    unit->m_LodsCount = k_Lods;
    unit->m_SubmeshesPerLod = baked.m_SubMeshesCount;
    unit->m_SocketsCount = baked.m_SocketsCount;
    unit->m_Motions = baked.m_Motions;
    unit->m_Clips = baked.m_ClipsData;
    unit->m_ClipCount = static_cast<std::int32_t>(baked.m_ClipsData.size());
    for (const Motion& motion : k_Motions)
        unit->AnimationClipName.emplace_back(motion.Name);
    unit->m_ImposterMesh = MakeImposterMesh();
    unit->m_ImposterMaterial = MakeMaterial("Imposter.glsl", ImposterPicture(palette));
    unit->m_Attachments = MakeSword(palette, animation);
    return unit;
}

} // namespace Sample
