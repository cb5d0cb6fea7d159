/*
 * Checks the helpers that turn baked animation data into meshes and textures, then follows a unit
 * from stored files to the pixels it makes on screen. The fixture owns an offscreen display and a
 * camera. Seen samples the screenshot where that camera projects a world point, so a test has to
 * step a frame before it asks for a colour. The baked data is built by hand, with numbers that
 * reveal which vertex or level a result came from.
 */
#include "crowd/animation/Helper.h"
#include "crowd/animation/InstancdMesh.h"
#include "crowd/rendering/AMassProxy.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Camera.h"
#include "sample/soldier/Soldier.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace Stanlo::Animation;

struct UnitAssetTest : EngineTest
{
    UnitAssetTest() : EngineTest(Display::Offscreen, {160, 120}) {}

    Color Seen(Vector3 world) const
    {
        return ToColor(Graphics::Screenshot().At(Vector2(Eye->WorldToScreenPoint(world))));
    }

    Handle<Camera> Eye = SceneObject::Create("eye")->AddComponent<Camera>();
};

TEST_F(UnitAssetTest, EachCombinedSubMeshDrawsItsOwnLodsTriangles)
{
    ParsedDataAsset baked;
    for (const float lod : {0.0f, 1.0f})
    {
        // A vertex's y names its level and its x its place in the list. Sub mesh 0 begins with
        // index 0, so at vertex 0; sub mesh 1 begins with index 2, which its base vertex of 1
        // moves to vertex 3.
        baked.m_LodMeshesData.push_back(
            {.triangles = {0, 1, 2, 2, 1, 0},
             .vertices = {{0, lod, 0}, {1, lod, 0}, {2, lod, 0}, {3, lod, 0}},
             .submeshdescs = {{.indexCount = 3}, {.indexStart = 3, .indexCount = 3, .baseVertex = 1}}});
    }
    const auto firstCorners = [](const Mesh& mesh) {
        std::vector<Vector2> corners;
        for (const SubMesh part : mesh.Data().SubMeshes)
            corners.emplace_back(mesh.Data().Positions[mesh.Data().Indices[part.IndexStart] + part.BaseVertex]);
        return corners;
    };

    EXPECT_THAT(firstCorners(*Helper::CombineMesh(baked, -1)),
                ElementsAre(Vector2(0, 0), Vector2(3, 0), Vector2(0, 1), Vector2(3, 1)));
    // Passing 0 leaves sub mesh 0 of both levels out of the list, where -1 above left out none.
    // The index data stays whole, 2 levels times 6 indices.
    EXPECT_THAT(firstCorners(*Helper::CombineMesh(baked, 0)), ElementsAre(Vector2(3, 0), Vector2(3, 1)));
    EXPECT_THAT(Helper::CombineMesh(baked, 0)->Data().Indices, SizeIs(12));
    EXPECT_THAT(firstCorners(*Helper::CreateLodMeshes(baked)[1].m_Mesh), ElementsAre(Vector2(0, 1), Vector2(3, 1)));
}

TEST_F(UnitAssetTest, TheAnimationTexturePrefersHalfPrecisionAndNeedsWholeRows)
{
    ParsedDataAsset baked{.m_SkinData = {.Width = 2, .Height = 1}};
    ParsedDataAsset::SkinData& skin = baked.m_SkinData;
    skin.Row32_0 = skin.Row32_1 = skin.Row32_2 = {Vector4(1), Vector4(2)};
    EXPECT_EQ(Helper::CreateAnimationTexture(baked)->PixelFormat(), TextureFormat::RgbaFloat);

    // Half data is chosen once Row16_0 is filled, even though the float rows are still there. With
    // the other two half rows empty it has to throw rather than fall back to the floats.
    skin.Row16_0.resize(2);
    EXPECT_THROW(std::ignore = Helper::CreateAnimationTexture(baked), ArgumentException);
    skin.Row16_1 = skin.Row16_2 = skin.Row16_0;
    const auto texture = Helper::CreateAnimationTexture(baked);
    texture->Bind(0);
    EXPECT_EQ(texture->PixelFormat(), TextureFormat::RgbaHalf);
}

TEST_F(UnitAssetTest, LooksClipsUpByNameAndReportsOnlyAnIndexOutOfRange)
{
    const auto unit = Sample::MakeSoldier(k_White);
    // The second walk must not hide the one at index 1, and an empty name must give -1 although
    // the list now holds one.
    unit->AnimationClipName.insert(unit->AnimationClipName.end(), {"walk", ""});
    EXPECT_EQ(Helper::GetClipIndex(unit, "walk"), 1);
    EXPECT_EQ(Helper::GetClipIndex(unit, ""), -1);
    EXPECT_EQ(Helper::GetClipLength(unit, "attack"), unit->m_Motions[2].AvgDuration);
    // A null unit gives -1 without a log entry. The unknown name is logged as index -1, against a
    // count of 3 that the added names do not raise.
    EXPECT_EQ(Helper::GetClipLength(nullptr, "walk"), -1);
    EXPECT_EQ(Helper::GetClipLength(unit, 3), -1);
    EXPECT_EQ(Helper::GetClipLength(unit, "dance"), -1);
    EXPECT_THAT(TakeErrors(), ElementsAre("传入的动画下标越界：3/3", "传入的动画下标越界：-1/3"));

    MotionDefineConfig config;
    // The null clip counts as a slot of length zero: (1 + 0 + 2) / 3 = 1, where an average over
    // the two real clips would be 1.5.
    config.Clips = {std::make_shared<AnimationClip>(1), nullptr, std::make_shared<AnimationClip>(2)};
    config.AutoSetAvgDuring();
    EXPECT_EQ(MotionDefine(config, EMotionState::Run).AvgDuring(), 1);
}

TEST_F(UnitAssetTest, AStoredUnitIsDrawnWithOneMaterialForEachSubMeshAndBlendsTwoBones)
{
    // The first bone stays, the second moves up by 4; every vertex follows both by half.
    Folder().Write("bones.json", R"({ "size": [1, 2], "slices": 3,
        "pixels": [[1,0,0,0], [1,0,0,0], [0,1,0,0], [0,1,0,4], [0,0,1,0], [0,0,1,0]] })");
    for (const auto& [name, color] : {std::pair("red", "#ff0000"), std::pair("green", "#00ff00")})
    {
        Folder().Write(name, Format(R"({{ "shader": "builtin:crowd/crowd.rendering/shaders/Crowd.glsl",
            "values": {{ "_Color": "{0}", "_Animation_Texture": "bones.json" }} }})",
                                    color));
    }
    Folder().Write("unit.json", R"({ "m_LodsCount": 1, "m_SubmeshesPerLod": 2, "m_Scale": 2, "m_ClipCount": 1,
        "m_Motions": [{ "Count": 1 }], "m_Clips": [{ "TextureRange": 1, "Duration": 1 }],
        "m_Template": { "components": [
            { "type": "MeshRenderer", "materials": ["red", "green"] },
            { "type": "MeshFilter", "mesh": {
                "positions": [[-1,-1,0], [-1,1,0], [1,1,0], [1,-1,0]], "indices": [0,1,2, 0,2,3],
                "uv2": [[0,0.5,1,0.5], [0,0.5,1,0.5], [0,0.5,1,0.5], [0,0.5,1,0.5]], "subMeshes": [[0,3], [3,3]] } }] } })");
    const auto unit = std::make_shared<FolderSource>(Folder().Path())->Load<CrowdUnitAsset>("unit.json");

    using namespace Stanlo::Crowd::Rendering;
    const auto proxy = AMassProxy::Init(ERenderMode::E_GPULinear, 4);
    proxy->AllocateSquad(unit, std::vector<Location>{{{0, 0, 15}}}, k_Forward);
    CommandBuffer commands;
    proxy->FrameUpdate(commands);
    commands.ExecuteAsync();
    Step();

    // Half of the 4 lifts the quad to y 1..3, and the scale of 2 then makes it y 2..6 and x -2..2.
    // The first triangle lies above the diagonal y = x + 4 and the second below it; the origin is
    // under both.
    EXPECT_THAT(Seen({-1, 5, 15}), IsNear(Color(1, 0, 0, 1), 0.1f));
    EXPECT_THAT(Seen({1, 3, 15}), IsNear(Color(0, 1, 0, 1), 0.1f));
    EXPECT_EQ(Seen({0, 0, 15}), k_Black);
}

TEST_F(UnitAssetTest, AnInstancedMeshIsOneDrawWithDataForEachInstance)
{
    MeshData quad;
    quad.AddQuad(Vector3(0), k_Right, k_Up);
    const Handle<InstancdMesh> batch = SceneObject::Create("batch")->AddComponent<InstancdMesh>();
    batch->m_InstanceMesh = std::make_shared<Mesh>(quad);
    batch->m_Material =
        std::make_shared<Material>(Resources::Load<Shader>("crowd/crowd.rendering/shaders/Instanced.glsl"));
    batch->m_Material->Values().Set("_Color", k_Black);
    Step();
    EXPECT_EQ(Graphics::DrawCount(), 0u);

    std::vector<Handle<MeshRenderer>> renderers;
    for (const float x : {-3.0f, 0.0f, 3.0f})
    {
        renderers.push_back(SceneObject::Create("copy")->AddComponent<MeshRenderer>());
        renderers.back()->GetTransform().SetPosition({x, 0, 10});
        batch->SetCustomData(batch->AddInstance(renderers.back()->GetTransform()), {x < 0, 1, x > 0, 0});
    }
    // Removing the middle object shows that its instance goes with it and that the right one keeps
    // its own data.
    renderers[1]->Owner().DestroyNow();
    Step();
    EXPECT_EQ(Graphics::DrawCount(), 1u);
    // The colour seen equals the black _Color plus the custom data: (0,0,0,1) + (1,1,0,0) =
    // (1,1,0,1).
    EXPECT_EQ(Seen({-3, 0, 10}), Color(1, 1, 0, 1));
    EXPECT_EQ(Seen({0, 0, 10}), k_Black);
    EXPECT_EQ(Seen({3, 0, 10}), Color(0, 1, 1, 1));
    EXPECT_FALSE(renderers[0]->Enabled());
    EXPECT_THROW(batch->SetCustomData(1023, {}), ArgumentOutOfRangeException);
}

} // namespace
