#include "crowd/rendering/AMassProxy.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "tests/battle/BattleTest.h"

using namespace Engine;
using namespace Testing;

namespace
{

using Record = Stanlo::Crowd::Rendering::TransformData;

/// What the squads handed to the crowd renderer in the last frame.
std::vector<Record> Uploaded()
{
    std::vector<Record> all(MaxEntityCount());
    MassProxy()->GetTransforms().GetBuffer()->Read(std::as_writable_bytes(std::span(all)));
    std::vector<Record> valid;
    for (const auto& list : *AllSquadList())
    {
        for (const auto& squad : list->ListCacheSquad())
            std::copy_n(&all[squad->fSquadData->m_CacheStart], squad->fSquadData->m_UploadedCount,
                        back_inserter(valid));
    }
    return valid;
}

TEST_F(BattleTest, TheViewMovesBetweenTheLastTwoLogicPoses)
{
    const Guid pawn = Spawn({10, 0, 10});
    Send(pawn, {99, 0, 10});
    SetEntityScale(pawn, 2);
    LogicFrames();
    EXPECT_EQ(Uploaded().at(0).position, Vector3(10, 0, 10));

    RenderFrame(0.05f);
    const Record halfway = Uploaded().at(0);
    EXPECT_THAT(halfway.position, IsNear(Vector3(10.25f, 0, 10)));
    EXPECT_THAT(halfway.forward, IsNear(glm::normalize(Vector3(1, 0, 1))));
    EXPECT_EQ(halfway.scale, 2);
    EXPECT_EQ(halfway.sel_motion_t, Sample::SoldierWalk);
}

TEST_F(BattleTest, AnOrderedClipPlaysToItsEndWithinItsCoolDown)
{
    const Guid pawn = Spawn({10, 0, 10});
    EcsUtils::SetComponentDataAsync(EcsUtils::ToEntity(pawn), VPawnData_Selected{true});
    const float length = RenderManager()->GetAnimationDuration(Walker, Sample::SoldierAttack);
    struct Case
    {
        float CoolDown, Forced, Speed, Lasts;
    };
    for (const Case& order : {Case{length / 2, 0, 2, length / 2}, Case{length * 3, 0, 1, length}, Case{0.1f, 5, 1, 5}})
    {
        SetEntityPlayerAnimation(pawn, Walker, "attack", order.CoolDown, order.Forced);
        SetEntityPlayerAnimation(pawn, Walker, "dance", 9, 9);
        RenderFrame(order.Lasts - 0.01f);
        EXPECT_EQ(Uploaded().at(0).sel_motion_t, 0x10000 | Sample::SoldierAttack);
        EXPECT_EQ(Uploaded().at(0).customData0.w, order.Speed);
        RenderFrame(0.02f);
        EXPECT_EQ(Uploaded().at(0).sel_motion_t, 0x10000 | Sample::SoldierIdle);
        EXPECT_EQ(Uploaded().at(0).customData0.w, 1);
    }

    SetEntityAnimationSpeed(pawn, 3, 6);
    RenderFrame(1.9f);
    EXPECT_EQ(Uploaded().at(0).customData0.w, 3);
}

TEST_F(BattleTest, AHitFlashesSquashesAndPushesEvenAtTimeZero)
{
    HitColorSetting->GpuSkinHitColorGradient = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    SetEntityHitColor(Spawn({10, 0, 5}), k_Right);
    const std::tuple<float, float, float, std::uint32_t> moments[] = {{0, 0, 1, 0xFF0000},
                                                                      {0.025f, 0.2f, 0.925f, 0xEB0013},
                                                                      {0.05f, 0.4f, 0.85f, 0xCC0033},
                                                                      {0.075f, 0.2f, 0.925f, 0xAC0052},
                                                                      {0.22f, 0, 1, 0x0000FF}};
    for (const auto& [time, push, scale, tint] : moments)
    {
        RenderFrame(time - GameTime());
        const Record record = Uploaded().at(0);
        EXPECT_NEAR(record.position.x, 10 + push, 1e-4) << time;
        EXPECT_NEAR(record.scale, scale, 1e-4) << time;
        EXPECT_THAT(Vector4(std::bit_cast<Color32>(record.customData0.x)),
                    IsNear(Vector4(std::bit_cast<Color32>(tint)), 1));
    }
}

TEST_F(BattleTest, AfterWavesOfSpawningAndDyingTheRecordsAreTheLivePawns)
{
    Guids alive;
    int serial = 0;
    for (int wave = 0; wave < 5; ++wave)
    {
        for (int i = 0; i < 600; ++i, ++serial)
            alive.push_back(Spawn(Vector3(2 + serial % 100 * 2, 0, 2 + serial / 100 * 2), i % 2 ? Walker : Dwarf));
        LogicFrames();
        std::erase_if(alive,
                      [count = 0](Guid pawn) mutable { return count++ % 5 != 0 && (RemoveCoreEntity(pawn), true); });
        LogicFrames();

        std::vector<Vector3> drawn;
        std::vector<Vector3> standing;
        std::ranges::transform(Uploaded(), back_inserter(drawn), &Record::position);
        std::ranges::transform(alive, back_inserter(standing), [](Guid pawn) { return Pose(pawn).Position; });
        ASSERT_TRUE(std::ranges::is_permutation(drawn, standing)) << wave;
    }
}

struct DrawnBattleTest : BattleTest
{
    DrawnBattleTest() : BattleTest(Display::Offscreen) {}
    ~DrawnBattleTest() override { BlobShadow = true; }
};

TEST_F(DrawnBattleTest, APawnStandsOnTheScreenWithItsShadowOnTheGround)
{
    const auto camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->Owner().SetTag(std::string(Camera::k_MainTag));
    camera->GetTransform().SetPosition({10, 6, 6});
    camera->GetTransform().SetRotation(FromEuler({30, 0, 0}));
    camera->Background = k_White;
    const auto pixelAt = [&](Vector3 world) {
        return Graphics::Screenshot().At(Int2(camera->WorldToScreenPoint(world)));
    };
    const Vector3 chest(10, 4.2f, 10);
    const Vector3 beforeFeet(10, 3.1f, 9.6f);

    SetHeights({20, 20}, std::vector(400, 3));
    const Guid pawn = Spawn({10, 3, 10});
    LogicFrames();
    EXPECT_GT(pixelAt(chest).r, 2 * pixelAt(chest).g);
    EXPECT_LT(pixelAt(beforeFeet).g, 200);

    BlobShadow = false;
    Step();
    EXPECT_EQ(pixelAt(beforeFeet).g, 255);

    RemoveCoreEntity(pawn);
    Step();
    EXPECT_EQ(pixelAt(chest).g, 255);
}

} // namespace
