/*
 * Drives the crowd renderer from squad allocation to pixels and checks it against levels, counts
 * and colours worked out on the CPU. Place or Upload fills the transform slots, Frame records the
 * update inside the frame loop and steps it, and the tests then read back draw arguments, actor
 * records or a screenshot. CrowdModeTest swaps the fixture's proxy so that its tests run in three
 * render modes. Some tests call Step instead of Frame because the crowd must not be updated again.
 */
#include "crowd/gpu/ComputeUtils.h"
#include "crowd/rendering/Squad.h"
#include "engine/graphics/Camera.h"
#include "sample/soldier/Soldier.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace
{

using namespace Engine;
using namespace Testing;
using namespace Stanlo::Crowd::Rendering;
using GPU::ComputeUtils::ToArray;
using SquadHandle = std::shared_ptr<FSquadData>;

constexpr int k_Levels = 4;

struct CrowdTest : EngineTest
{
    explicit CrowdTest(Display output = Display::Offscreen) : EngineTest(output, {640, 360})
    {
        Eye->Owner().SetTag(std::string(Camera::k_MainTag));
        Eye->GetTransform().SetPosition({0, 1, 0});
    }

    void Frame(float delta = k_Delta)
    {
        // Recording inside the frame gives the kernels this frame's delta.
        const Action<> record = [this] {
            const CommandBuffer::Pooled commands = CommandBuffer::Get();
            Slots = Proxy->FrameUpdate(*commands);
            commands->ExecuteAsync();
        };
        FrameLoop::On(Phase::Entities).Add(record);
        Step(1, delta);
        // Taking the callback off again keeps a bare Step from updating the crowd, which the
        // dispose and outline tests rely on.
        FrameLoop::On(Phase::Entities).Remove(record);
    }

    SquadHandle Place(const std::vector<Vector3>& positions) const
    {
        std::vector<Location> locations;
        for (const Vector3 position : positions)
            locations.push_back({position});
        return Proxy->AllocateSquad(Unit, locations, -k_Forward);
    }

    // Writes from the squad's first slot on, so a list longer than the squad's allocation would
    // run into the next squad. The upload count decides how many of its units are shown.
    void Upload(FSquadData& squad, const std::vector<TransformData>& records) const
    {
        squad.m_UploadedCount = records.size();
        std::ranges::copy(records, Proxy->BeginUploadTranforms(squad.m_CacheStart, records.size()).begin());
        Proxy->EndUploadTranforms(records.size());
    }

    static std::vector<std::uint32_t> Counts(const GPU::DrawArgBuffer& commands)
    {
        std::vector<std::uint32_t> counts;
        for (const DrawCommand& command : ToArray<DrawCommand>(commands.GetBuffer()))
            counts.push_back(command.InstanceCount);
        return counts;
    }

    Color Seen(Vector3 world) const
    {
        return ToColor(Graphics::Screenshot().At(Vector2(Eye->WorldToScreenPoint(world))));
    }

    // Counts pixels that differ from the opaque black background, so a merely darkened pixel is
    // still lit.
    static std::ptrdiff_t LitPixels()
    {
        const Bitmap screen = Graphics::Screenshot();
        return std::ssize(screen.Pixels) - std::ranges::count(screen.Pixels, Color32(0, 0, 0, 255));
    }

    Handle<Camera> Eye = SceneObject::Create("eye")->AddComponent<Camera>();
    AMassProxy::UnitHandle Unit = Sample::MakeSoldier({0, 0, 1, 1});
    std::shared_ptr<AMassProxy> Proxy = AMassProxy::Init(ERenderMode::E_ECS, 2048);
    std::int32_t Slots = 0;
};

struct CrowdModeTest : CrowdTest, testing::WithParamInterface<ERenderMode>
{
    CrowdModeTest()
    {
        Proxy = AMassProxy::Init(GetParam(), 2048);
        Proxy->SetEnableBVHCulling(true);
    }
};

INSTANTIATE_TEST_SUITE_P(Modes, CrowdModeTest,
                         testing::Values(ERenderMode::E_GPULinear, ERenderMode::E_ECS, ERenderMode::E_GPUBVH),
                         [](const auto& mode) { return std::string(EnumName(mode.param)); });

TEST_P(CrowdModeTest, CountsEachSquadsVisibleUnitsByLevelAsTheCpuDoes)
{
    Eye->Far = 170;
    std::vector<std::pair<SquadHandle, std::vector<Vector3>>> squads;
    for (int squad = 0; squad < 15; ++squad)
    {
        std::vector<Vector3> positions;
        // 32 rows of 4 run from z = -30.3 to 189.8, which puts units behind the camera and past
        // Far.
        for (int i = 0; i < 128; ++i)
            positions.emplace_back(squad * 17.3f - 120 + i % 4 * 3.1f, 0, i / 4 * 7.1f - 30.3f);
        squads.emplace_back(Place(positions), positions);
    }
    EXPECT_EQ(Proxy->AllocateSquad(Unit, 128, k_Forward), nullptr) << "It would end exactly at the limit.";
    EXPECT_EQ(Proxy->GetCacheCount(), 1920);
    Frame();
    Frame();
    EXPECT_EQ(Slots, 1920);

    // Half the horizontal angle: a vertical half of 30 degrees at 640 by 360 gives atan(0.577 *
    // 1.78), about 45.7 degrees.
    const float halfWidth = std::atan(std::tan(k_Pi / 6) * 640 / 360);
    std::array<std::uint32_t, k_Levels> totals{};
    for (const auto& [squad, positions] : squads)
    {
        std::array<std::uint32_t, k_Levels> n{};
        for (const Vector3 p : positions)
        {
            // Largest signed distance to a frustum plane, positive outside. The absolute x covers
            // left and right at once, and the second term is the lower plane, with the unit 1
            // below the eye. The upper plane is left out because at that height its distance is
            // always less than the lower one's.
            const float outside = std::max({std::abs(p.x) * std::cos(halfWidth) - p.z * std::sin(halfWidth),
                                            std::cos(k_Pi / 6) - p.z * 0.5f, Eye->Near - p.z, p.z - Eye->Far});
            const float distance = glm::distance(p, k_Up);
            // Adds one for each limit reached: a distance of 90 passes 50 and 80 and gives level
            // 2.
            const int level = (distance >= 50) + (distance >= 80) + (distance >= 100);
            n[level] += outside <= squad->m_Resource->BoundsRadius();
        }
        // The last three commands repeat the counts of levels 0 to 2; level 3 has a single
        // command.
        EXPECT_THAT(Counts(*squad->m_NormDrawArgsBuffer), ElementsAre(n[0], n[1], n[2], n[3], n[0], n[1], n[2]));
        std::ranges::transform(totals, n, totals.begin(), std::plus());
    }
    // Makes sure that no level agreed merely by being empty.
    EXPECT_THAT(totals, Each(testing::Gt(50u)));
}

TEST_P(CrowdModeTest, DrawsEachLevelWhereTheCameraProjectsIt)
{
    Eye->FieldOfView = 8;
    // These depths give levels 0 to 3 in order, and the narrow field of view keeps the far units
    // large enough to sample.
    const std::vector<Vector3> positions = {{-3, 0, 40}, {-1, 0, 60}, {2, 0, 90}, {8, 0, 120}};
    const SquadHandle squad = Place(positions);
    Frame();

    EXPECT_THAT(Counts(*squad->m_NormDrawArgsBuffer), Each(1u));
    for (const Vector3 position : positions)
    {
        const Color tunic = Seen(position + k_Up);
        EXPECT_TRUE(tunic.b > 0.3f && tunic.r == 0) << position.z;
        EXPECT_EQ(Seen(position + k_Up * 2.3f), k_Black) << position.z;
    }

    squad->SetLOD(2);
    Frame();
    // The forced level moves the four units into command 2, except in E_ECS, where the count stays
    // at 1.
    EXPECT_EQ(Counts(*squad->m_NormDrawArgsBuffer)[2], GetParam() == ERenderMode::E_ECS ? 1u : 4u);
}

TEST_P(CrowdModeTest, MovesTheLimbsOverTime)
{
    Place({{0, 0, 3}});
    Frame();
    const Bitmap before = Graphics::Screenshot();
    Frame(0);
    EXPECT_TRUE(Graphics::Screenshot().Pixels == before.Pixels);
    Frame(0.6f);
    EXPECT_FALSE(Graphics::Screenshot().Pixels == before.Pixels);
}

TEST_P(CrowdModeTest, LeavesNoDeviceObjectOfItsOwnAfterDispose)
{
    const auto fight = [&] {
        Proxy = AMassProxy::Init(GetParam(), 16);
        const SquadHandle squad = Place({{0, 0, 5}, {0, 0, 120}});
        Frame();
        const CommandBuffer::Pooled late = CommandBuffer::Get();
        Proxy->FrameUpdate(*late);
        late->ExecuteAsync();
        Proxy->Dispose();
        return squad;
    };
    const std::shared_ptr<AMassProxy> shaderOwner = Proxy;
    const SquadHandle first = fight();
    const std::size_t warm = GlObject::LiveCount();
    // Keeping the first fight's proxy alive means that its buffers must go through Dispose and not
    // through destruction. Objects loaded once and kept are already in the warm count, so they
    // don't pass for a leak.
    const std::shared_ptr<AMassProxy> disposed = Proxy;
    const SquadHandle second = fight();

    EXPECT_EQ(GlObject::LiveCount(), warm);
    EXPECT_EQ(AMassProxy::Instance(), nullptr);
    Step(); // what was queued before Dispose is dropped quietly
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_THROW(Place({k_Up}), ObjectDisposedException);
}

TEST_F(CrowdTest, ShowsTintAndAlphaAndAnEmptiedSquadInTheSameFrame)
{
    const SquadHandle squad = Proxy->AllocateSquad(Unit, 4, k_Forward);
    Frame();
    EXPECT_EQ(LitPixels(), 0);

    TransformData record{.position = {0, 0, 4}, .forward = -k_Forward, .scale = 1};
    Upload(*squad, {record});
    Frame(0);
    const Color plain = Seen({0, 1, 4});
    const std::ptrdiff_t solid = LitPixels();

    // The colour is packed in the float's bits: 0x66 = 102 / 255 = 0.4 red and 0x33 = 0.2 green,
    // added to the plain colour. Flushing denormals to zero on the way would lose it.
    record.customData0.x = std::bit_cast<float>(0x00663300); // a denormal
    Upload(*squad, {record});
    Frame(0);
    EXPECT_THAT(Seen({0, 1, 4}) - plain, IsNear(Color(0.4f, 0.2f, 0, 0), 0.01f));

    record.customData0.y = 0.5f;
    Upload(*squad, {record});
    Frame(0);
    // At 0.5 about half of the pixels are left out altogether; blending would darken them and
    // leave the count as it was.
    EXPECT_NEAR(LitPixels(), solid / 2, solid / 20);

    squad->m_UploadedCount = 0;
    Frame();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(CrowdTest, AnimatesOffScreenAndRestartsWhenTheClampedMotionChanges)
{
    const SquadHandle squad = Proxy->AllocateSquad(Unit, 1, k_Forward);
    const auto play = [&](std::int32_t motion, float speed) {
        // The unit stands behind the camera, so its clip time must advance even when it isn't
        // drawn. The last custom value is the speed, with 0 giving the normal rate.
        Upload(*squad, {{{0, 0, -50}, motion, k_Forward, 1, {0, 0, 0, speed}}});
        Frame(0.1f);
        return ToArray<Actor>(Proxy->GetTotalCache().GetBuffer())[0].clip_time;
    };
    play(Sample::SoldierIdle, 0);
    // A new motion starts at 0. The selection flag doesn't make it new, so the next frame adds
    // 0.1; 999 is clamped to the attack motion already playing and adds 0.1 * 2, giving 0.3.
    EXPECT_EQ(play(Sample::SoldierAttack, 0), 0);
    EXPECT_NEAR(play(Sample::SoldierAttack | TransformData::k_Selected, 0), 0.1f, 1e-5f);
    EXPECT_NEAR(play(999, 2), 0.3f, 1e-5f);
    EXPECT_EQ(play(Sample::SoldierWalk, 0), 0);
}

TEST_F(CrowdTest, ListsASelectedUnitTwiceAndCanDrawItsOutlineAndRing)
{
    const SquadHandle squad = Proxy->AllocateSquad(Unit, 3, k_Forward);
    // The third unit is selected but has scale 0 and must appear in none of the lists. The other
    // selected one counts among the 2 ordinary units and again for outline and ring.
    Upload(*squad, {{{-2, 0, 6}, 0, k_Forward, 1},
                    {{2, 0, 6}, TransformData::k_Selected, k_Forward, 1},
                    {{0, 0, 6}, TransformData::k_Selected, k_Forward, 0}});
    Frame();
    EXPECT_THAT(Counts(*squad->m_NormDrawArgsBuffer), ElementsAre(2, 0, 0, 0, 2, 0, 0));
    EXPECT_THAT(Counts(*squad->m_SelDrawArgsBuffer), ElementsAre(1, 0, 0, 0, 1, 0, 0));
    EXPECT_THAT(Counts(*squad->m_SelCirleArgBuffer), ElementsAre(1));

    const MassRender quadOwner;
    DrawCall ring = squad->m_SelQuadRenderParams;
    ring.Geometry = quadOwner.SelectionQuadMesh();
    Graphics::DrawIndirect(ring, squad->m_SelCirleArgBuffer->GetBuffer(), 0, 1);
    Graphics::DrawIndirect(squad->m_OutlineRenderParams, squad->m_SelDrawArgsBuffer->GetBuffer(), 0, 3);
    // Step alone shows just the two draws queued above, so the unselected unit at x = -2 leaves
    // its place black.
    Step();
    EXPECT_NE(Seen({2, 1, 6}), k_Black);
    EXPECT_GT(Seen({2 - 1.275f, 0.2f, 6}).g, 0.5f);
    EXPECT_EQ(Seen({-2, 1, 6}), k_Black);
}

TEST_F(CrowdTest, SelectionKernelsMarkWhatTheirShapesHold)
{
    Place({{0, 0, 5}, {3, 0, 5}, {9, 0, 5}});
    Frame();
    const auto marks = [&] {
        const std::vector<Actor> actors = ToArray<Actor>(Proxy->GetTotalCache().GetBuffer());
        return Vector3(actors[0].sel_width, actors[1].sel_width, actors[2].sel_width);
    };

    const auto single = KSelectSingle::Create();
    single->ActorData_RW.Assign(Proxy->GetTotalCache());
    single->SingleCircleParam.Assign({3, 0, 5, 1});
    single->Dispatch({3, 1, 1});
    EXPECT_EQ(marks(), Vector3(0, 1, 0));

    const auto range = KSelect_selectRange_::Create();
    range->ActorData_RW.Assign(Proxy->GetTotalCache());
    // Four planes, each a normal and an offset, bound x from -1 to 4 and z from 0 to 9, so the
    // unit at x = 9 stays out.
    range->SelVolumnParam.Assign(std::vector<Vector4>{{1, 0, 0, 1}, {-1, 0, 0, 4}, {0, 0, 1, 0}, {0, 0, -1, 9}});
    range->Dispatch({3, 1, 1});
    EXPECT_EQ(marks(), Vector3(1, 1, 0));

    // MaxCount 2 ends the list before its 0, so unit 0 stays unselected. 99999 lies past the
    // proxy's 2048 slots and must not disturb the marking of unit 2.
    const GPU::RawBuffer results(std::vector<std::uint32_t>{2, 99999, 0});
    const auto flag = KSelection::Create();
    flag->Transforms_RW.Assign(Proxy->GetTransforms());
    flag->Results_RW.Assign(results);
    flag->MaxCount.Assign(2);
    flag->Dispatch({3, 1, 1});
    Frame();
    const std::vector<TransformData> records = ToArray<TransformData>(Proxy->GetTransforms().GetBuffer());
    EXPECT_EQ(records[0].sel_motion_t, 0);
    EXPECT_EQ(records[2].sel_motion_t, TransformData::k_Selected);
}

TEST_F(CrowdTest, KeepsTheImpostersCommandWhenTheUnitMeshIsGone)
{
    Eye->FieldOfView = 8;
    // At 120 the unit is in level 3, which must still draw without the unit's own mesh.
    const SquadHandle squad = Place({{0, 0, 120}});
    squad->m_Resource->Mesh()->DestroyNow();
    Frame();
    EXPECT_NE(Seen({0, 1, 120}), k_Black);
}

TEST_F(CrowdTest, RefusesOrClampsBadInput)
{
    EXPECT_EQ(Proxy->AllocateSquad(Unit, 0, k_Forward), nullptr);
    EXPECT_EQ(Proxy->AllocateSquad(Unit, std::numeric_limits<int>::max(), k_Forward), nullptr);
    EXPECT_THROW(Proxy->AllocateSquad(nullptr, 1, k_Forward), ArgumentNullException);
    const AMassProxy::UnitHandle bare = Sample::MakeSoldier(k_White);
    bare->m_SubmeshesPerLod = 2;
    EXPECT_THAT([&] { Proxy->AllocateSquad(bare, 1, k_Forward); }, ThrowsWith<ArgumentException>("1 materials"));
    EXPECT_EQ(Proxy->GetCacheCount(), 0);

    // The windows start before 0, end at 2049 of 2048 slots, and have a negative length.
    for (const Int2 window : {Int2(-1, 1), Int2(2047, 2), Int2(0, -1)})
        EXPECT_THROW(std::ignore = Proxy->BeginUploadTranforms(window.x, window.y), ArgumentOutOfRangeException);
    EXPECT_THROW(Proxy->SpawnActors(2048, std::vector<Actor>(1), std::vector<TransformData>(1)),
                 ArgumentOutOfRangeException);

    const SquadHandle squad = Place({{0, 0, 5}, {1, 0, 5}});
    Place({{2, 0, 5}});
    // A negative count still draws the squad's full 2 units, and the neighbouring squad's unit
    // must not slip in.
    squad->m_UploadedCount = -1;
    Frame();
    EXPECT_EQ(Counts(*squad->m_NormDrawArgsBuffer)[0], 2u);
}

TEST_F(CrowdTest, DrawsASquadThatSpansSeveralTextureRows)
{
    Proxy = AMassProxy::Init(ERenderMode::E_ECS, 6000);
    std::vector<Vector3> positions(5000, Vector3(0, 0, -20));
    positions.back() = {0, 0, 5};
    const SquadHandle squad = Place(positions);
    Frame();
    // 5000 units at 2048 to a row need three rows, since two hold 4096. The last unit is the one
    // in view; the rest stand behind the camera.
    EXPECT_EQ(squad->m_InstancesRT->Size(), Int2(2048, 3));
    EXPECT_NE(Seen({0, 1, 5}), k_Black);
}

TEST_F(CrowdTest, HandsAnExtraBufferToTheCullingKernelAndLeavesItToItsOwner)
{
    const auto extra = std::make_shared<AGPUBufferPorxy_ECS<AnimDesc>>();
    Proxy = AMassProxy::Init(ERenderMode::E_ECS, 8, {nullptr, extra});
    extra->BeginUpload(3, 1)[0] = {7, 9};
    extra->EndUpload(1);
    Place({k_Forward});
    Frame();
    // A kernel made here shares its shader with the proxy's, so the buffer bound for culling can
    // be looked up on it. Reading that buffer after Dispose shows that the proxy left it alone.
    const auto bound = KCulling::Create()->Shader()->Values(0).Get<GPU::BufferHandle>("AnimDesc");
    Proxy->Dispose();
    EXPECT_EQ(ToArray<AnimDesc>(bound.value())[3].fistClipIndex, 9);
}

struct HeadlessCrowdTest : CrowdTest
{
    HeadlessCrowdTest() : CrowdTest(Display::None) {}
};

TEST_F(HeadlessCrowdTest, ADebugSquadUploadsItsGridOrStaysIdle)
{
    const auto add = [&](std::uint32_t columns, std::uint32_t rows) {
        const Handle<Squad> squad = SceneObject::Create("squad")->AddComponent<Squad>();
        squad->m_Unit = Unit;
        squad->m_CountX = columns;
        squad->m_CountY = rows;
        squad->m_Space = 2;
        return squad;
    };
    const Handle<Squad> squad = add(3, 2);
    // 64 * 32 = 2048 units would end exactly at the proxy's limit, so this squad gets no slots,
    // and SetLOD has to cope with that.
    const Handle<Squad> refused = add(64, 32);
    squad->m_Selected = true;
    squad->m_Scale = 3;
    Frame();
    refused->SetLOD(1);

    const std::vector<TransformData> records = ToArray<TransformData>(Proxy->GetTransforms().GetBuffer());
    // The grid is centred on the object: columns at -2, 0 and 2, rows at -1 and 1.
    EXPECT_EQ(records[0].position, Vector3(-2, 0, -1));
    EXPECT_EQ(records[5].position, Vector3(2, 0, 1));
    EXPECT_EQ(records[5].sel_motion_t, TransformData::k_Selected);
    EXPECT_EQ(records[5].scale, 3);

    // With the proxy disposed, a new squad has to get through its steps without one.
    Proxy->Dispose();
    add(1, 1);
    Step(2);
}

} // namespace
