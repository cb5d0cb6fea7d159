/*
 * Takes battles through their whole life: the clock, starts and ends, loads that finish late,
 * height maps, spawning and removal, events, and settings read from content. The battle is reached
 * through free functions, so its state is shared by the battles that follow one another in a test.
 * Several tests therefore end one battle and start the next in the same frame, or from inside a
 * callback, and check that nothing of the old one reaches the new. Update passes a raw amount of
 * time, while LogicFrames settles orders and passes whole logic frames.
 */
#include "app/core/App.h"
#include "battle/camera/BrnCameraRoot.h"
#include "battle/event/CommonEvent.h"
#include "crowd/rendering/AMassProxy.h"
#include "tests/battle/BattleTest.h"

using namespace Engine;
using namespace Testing;

namespace
{

const ViewSquadData& Squad(std::size_t index = 0)
{
    return *AllSquadList()->at(0)->ListCacheSquad().at(index);
}

TEST_F(BattleTest, TheClockStartsOneLogicFrameACallAndWorksOffTheRest)
{
    std::vector<float> seen;
    Data.OnLogicFrameUpdate = [&] { seen.push_back(InLogicProgressTime()); };
    NewBattle();

    // Exactly 0.1 s does not start a logic frame; the time has to exceed it.
    Update(0.1f);
    EXPECT_EQ(Frame(), 0);
    // Now 0.35 s are owed. One frame starts here and two more in the calls without time, which
    // leaves 0.05 s. After each start 0.25, 0.15 and 0.05 s remain, and the callback sees them
    // capped at 0.1.
    Update(0.25f);
    EXPECT_EQ(ViewProgress(), 0);
    for (const int frame : {2, 3, 3})
    {
        Update(0);
        EXPECT_EQ(Frame(), frame);
    }
    Update(0.025f);
    EXPECT_NEAR(ViewProgress(), 0.25, 1e-5);
    EXPECT_THAT(seen, ElementsAre(0.1f, 0.1f, testing::FloatNear(0.05f, 1e-5f)));

    // A rate of 0 stops the clock, however much time is passed.
    LogicFrameCountPerSeconds = 0;
    Update(100);
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(ViewProgress(), 0);
}

TEST_F(BattleTest, ABattleBegunAfterTheClockHasRunOwesNoEarlierLogicFrames)
{
    Dispose();
    // The clock also runs without a battle, here for 0.55 s. The next battle must not make up for
    // those frames, so five renders of a millisecond leave its pawn where it is.
    for (int frame = 0; frame < 5; ++frame)
        Update(0.11f);
    Init(Data).Result();
    const Guid pawn = Spawn({10, 0, 10});
    Send(pawn, {30, 0, 10});
    for (int frame = 0; frame < 5; ++frame)
        RenderFrame(0.001f);
    EXPECT_EQ(Pose(pawn).Position, Vector3(10, 0, 10));

    LogicFrames();
    EXPECT_GT(Pose(pawn).Position.x, 10);
}

TEST_F(BattleTest, ANewRuntimeStartsTheClockAfreshAndAtItsOwnRate)
{
    LogicFrameCountPerSeconds = 0;
    Update(100);
    // Restores the rate that was changed above and drops the time that was passed, so the 0.1 s
    // below again falls just short of a frame.
    Restart();
    EXPECT_EQ(LogicFrameCountPerSeconds, 10);
    EXPECT_EQ(InLogicProgressTime(), 0);

    Init(Data).Result();
    Update(0.1f);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(BattleTest, ALogicFrameWaitsForTheScriptsJobsAndLogsTheirFailure)
{
    bool done = false;
    JobManager.AddJob(JobHandle::Schedule([&] { done = true; }));
    JobManager.AddJob(JobHandle::Schedule([] { throw InvalidOperationException("broken job"); }));
    // Starts one logic frame, which waits for both jobs. The exception of the second becomes a
    // logged error and does not leave Update, and the clock can go on.
    Update(0.11f);
    EXPECT_TRUE(done);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("broken job")));
    LogicFrames();
}

TEST_F(BattleTest, HeightsAreBilinearAndDifferAtTheBorder)
{
    SetHeights({2, 2}, {1, 2, 3, 4});
    // Texel centres lie at halves. (1, 0.75) is midway between the columns and a quarter of the
    // way to the second row: 1.5 * 0.75 + 3.5 * 0.25 = 2. At (0, 0.5) the map keeps its edge value
    // 1, while the ground blends it evenly with 0 from outside, which gives 0.5.
    const std::tuple<Vector2, float, float> cases[] = {{{1, 1}, 2.5f, 2.5f},   {{1.5f, 0.5f}, 2, 2}, {{1, 0.75f}, 2, 2},
                                                       {{0, 0.5f}, 1, 0.5f},   {{-0.5f, 1}, 0, 0},   {{9, 9}, 0, 0},
                                                       {{1e30f, -1e30f}, 0, 0}};
    for (const auto& [position, map, ground] : cases)
    {
        EXPECT_EQ(GetMapHeight(position), map) << position.x;
        EXPECT_EQ(GetGroundHeight(position), ground) << position.x;
    }
    // NaN lies neither inside nor outside the map, so the only demand is a finite height.
    EXPECT_TRUE(std::isfinite(GetMapHeight(Vector2(NAN))));

    ReleaseHeightMap();
    EXPECT_EQ(MapTextureWidth(), 0);
    EXPECT_EQ(GetMapHeight({1, 1}), 0);
}

TEST_F(BattleTest, BlocksAreClippedClampedAndRestoredExactly)
{
    const Color32 base(2, 29, 7, 255);
    SetHeightMap(Texture(Bitmap{{2, 1}, {base, base}}));
    // Red holds whole units and green hundredths: 2.29 + 1.234 = 3.524 is stored as 3 and 52. Each
    // raise starts from the base, not from the raise before it. Results are held between 0 and
    // 255.99, and a raise of 0 restores the whole texel, blue and alpha included.
    const std::pair<float, Color32> cases[] = {
        {1.234f, {3, 52, 0, 0}}, {0.29f, {2, 58, 0, 0}}, {-5, {0, 0, 0, 0}}, {1e30f, {255, 99, 0, 0}}, {0, base}};
    for (const auto& [raise, texel] : cases)
    {
        // The block reaches far beyond the map on three sides, and of the two texels it covers
        // only the second.
        UpdateBlockHeightMap({1, -3}, {50, 50}, raise);
        EXPECT_THAT(HeightMapColors(), ElementsAre(base, texel)) << raise;
        // The ground height does not follow the block; it stays at the base value under every
        // raise.
        EXPECT_FLOAT_EQ(GetGroundHeight({1.5f, 0.5f}), 2.29f);
    }
}

TEST_F(BattleTest, ABattleStartedInTheFrameOfADisposeKeepsItsOwnState)
{
    const auto oldProxy = MassProxy();
    NewBattle();
    // What the old battle left for later in the frame runs here, with the new battle already up.
    // It must not dispose of the loader they share, nor clear the new proxy or the settings.
    Step();
    EXPECT_EQ(Loader->Disposals, 0);
    EXPECT_EQ(AMassProxy::Instance(), MassProxy());
    EXPECT_NE(oldProxy, MassProxy());
    EXPECT_EQ(BattleRenderManager::CommonEntitySettingMap()[Giant].ColliderRadius, 2);
    EXPECT_THAT(Loader->Requests, ElementsAre("BattleHitColorSetting", "BlobShadow", "BlobShadow"));

    // No battle follows this time, so the loader is disposed of once, and the proxy and the root
    // object go.
    Dispose();
    Step();
    EXPECT_EQ(Loader->Disposals, 1);
    EXPECT_FALSE(AMassProxy::Instance());
    EXPECT_FALSE(SceneObject::Find("BattleRoot"));
}

TEST_F(BattleTest, LoadsThatOutlastTheirBattleLeaveTheNextAlone)
{
    const TaskSource<> gate;
    // Holds back every load begun from here on, so two spawns of the first battle and the whole
    // Init of the second are still waiting when the third battle starts.
    Loader->Gate = gate.GetTask();
    const Task<Guid> soldier = CreateCoreBattleEntity(SoldierAt({}));
    const Task<Guid> tower = CreateCoreBattleEntity({1, 0, E_EntityRenderType::SceneObject, "Tower"});
    Dispose();
    const Task<> overtaken = Init(Data);
    // The third Init must not wait. Loads that are already waiting stay with the old gate.
    Loader->Gate = {};
    Init(Data).Result();
    Step();

    // Only now do the old loads end. The spawns must give the guid 0, the overtaken Init must be
    // cancelled, and the running battle must gain neither squads nor entities.
    gate.SetResult();
    EXPECT_EQ(Await(soldier), 0);
    EXPECT_EQ(Await(tower), 0);
    EXPECT_EQ(overtaken.Status(), TaskStatus::Canceled);
    EXPECT_THAT(*AllSquadList(), IsEmpty());
    EXPECT_EQ(EcsUtils::EntityManager().Count(), 0);
}

TEST_F(BattleTest, AFailingLoaderFailsInitAndMissingSettingsAreEmpty)
{
    Dispose();
    const TaskSource<> gate;
    gate.SetException(std::make_exception_ptr(IOException("no disk")));
    Loader->Gate = gate.GetTask();
    EXPECT_THROW(Init(Data).Result(), IOException);
    EXPECT_FALSE(Inited());

    Loader->Gate = {};
    // Without settings, Init logs an error but still succeeds, and a pawn gets bounds of no size.
    Data.ArrCommonEntitySetting.reset();
    Init(Data).Result();
    const Guid pawn = Spawn({9, 0, 9});
    Send(pawn, {9, 0, 99});
    LogicFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre("没有配置通用实体设置 !"));
    EXPECT_EQ(Read<UBounds>(pawn).Size, Vector3(0));
    // The pawn moves all the same: 0.1 s at a speed of 5 takes it from 9 to 9.5.
    EXPECT_EQ(Pose(pawn).Position.z, 9.5f);
}

TEST_F(BattleTest, AnyCallbackMayEndTheBattleAndStartAnother)
{
    int callback = 0;
    int restarts = 0;
    // Only the hook chosen by callback acts, and it counts each of its calls. The first call in
    // round n finds n - 1 restarts and starts a new battle. A further call from the battle that
    // has ended would raise the count to n + 1 and fail the check below.
    const auto restartIn = [&](int which) {
        if (callback == which && restarts++ < which)
            NewBattle();
    };
    Data.OnLogicFrameUpdate = [&] { restartIn(1); };
    Listen<BATTLE_ENTITY_STATE_CHANGED>([&](auto*) { restartIn(2); });
    Listen<BATTLE_ENTITY_POSITION_SYNC>([&](auto*) { restartIn(3); });
    const auto query = std::make_shared<AreaQuery>();
    query->OnFinish = [&] { restartIn(4); };
    NewBattle();

    for (callback = 1; callback <= 4; ++callback)
    {
        const Guid pawn = Spawn({9, 0, 9});
        Send(pawn, {9, 0, 10.2f});
        QueryEntityParallel(query);
        // In round 4 this second request is still unanswered when the first one restarts the
        // battle, and it must then stay unanswered.
        QueryEntityParallel(query);
        LogicFrames();
        EXPECT_EQ(restarts, callback);
        EXPECT_FALSE(EntityExist(pawn));
    }
}

TEST_F(BattleTest, OrdersForDeadGuidsAndWithoutABattleDoNothing)
{
    const Guid dead = Spawn({9, 0, 9});
    RemoveCoreEntity(dead);
    LogicFrames(4);
    // Dispose is the step of the loop, so the first round gives the orders in a running battle and
    // the second without one. It also runs after the second round, where there is nothing left to
    // end.
    for (int round = 0; round < 2; ++round, Dispose())
    {
        for (const Guid guid : {dead, Guid{0}, Guid{-1}})
        {
            // Send reads the pawn's position too, so this also covers reading a component of a
            // pawn that does not exist.
            Send(guid, k_Up, 1, true);
            SetEntityTurnToTarget(guid, k_Up, k_Up);
            SetEntityPlayerAnimation(guid, Walker, "attack", 1, 0);
            SetEntityAnimationSpeed(guid, 1, 1);
            SetEntityPosition(guid, k_Up);
            SetEntityCollisionEnabled(guid, true);
            RemoveCollider(guid);
            RemoveCoreEntity(guid);
            SetEntityScale(guid, 2);
            SetEntityHitColor(guid, k_Up);
            SetEntityRepulse(guid, {1, 0}, 1, 1, 1);
            Step();
            // Orders for such pawns must be dropped when they are given, not when the buffer is
            // played back.
            EXPECT_TRUE(EcsUtils::commandBuffer().Empty());
            EXPECT_FALSE(EntityExist(guid));
        }
    }
    EXPECT_EQ(CreateCoreBattleEntity(SoldierAt({})).Result(), 0);
    EXPECT_FALSE(QueryEntityParallel(std::make_shared<AreaQuery>()));
}

TEST_F(BattleTest, SpawnsThatWaitForTheSameLoadShareTheirSquads)
{
    const TaskSource<> gate;
    Loader->Gate = gate.GetTask();
    std::vector<Task<Guid>> spawns;
    // One more than the 128 that a squad holds, so the last pawn belongs in a second squad, with
    // index 1. All of them wait for the same load, and must then fill the same list and not begin
    // one each.
    for (int i = 0; i < 129; ++i)
        spawns.push_back(CreateCoreBattleEntity(SoldierAt({})));
    // The unit has not loaded yet, so its clips are unknown.
    EXPECT_EQ(RenderManager()->GetAnimationClipIndex(Walker, "attack"), -1);
    gate.SetResult();
    Settle();

    EXPECT_THAT(*AllSquadList(), SizeIs(1));
    EXPECT_EQ(Squad(0).LivingCount(), 128);
    EXPECT_EQ(EcsUtils::GetSharedComponentData<VPawnData_Squad>(EcsUtils::ToEntity(spawns.back().Result())).Index, 1);
    EXPECT_EQ(RenderManager()->GetAnimationClipIndex(Walker, "attack"), Sample::SoldierAttack);
}

TEST_F(BattleTest, ASlotIsFreedExactlyOnceAndReusedEvenInAFullSquad)
{
    Guids pawns;
    // Fills a squad exactly, so the pawns further down can find room only in slots that were
    // freed.
    for (int i = 0; i < 128; ++i)
        pawns.push_back(Spawn({}));
    RemoveCoreBattleEntity(EcsUtils::ToEntity(pawns[5])); // before its spawn is played back
    Settle();
    RemoveCoreBattleEntity(EcsUtils::ToEntity(pawns[3]));
    // A second removal in the same frame must not free the slot again: 128 - 2 = 126 are left.
    RemoveCoreBattleEntity(EcsUtils::ToEntity(pawns[3]));
    EXPECT_EQ(Squad().LivingCount(), 126);

    // These take the freed slots in the order in which they were freed, 5 and then 3.
    const Guids next{Spawn({}), Spawn({})};
    // By now slot 3 has a new owner, and this late removal of the old one must not take it away.
    RemoveCoreEntity(pawns[3]);
    LogicFrames(3);
    EXPECT_EQ(Squad().LivingCount(), 128);
    EXPECT_EQ(Read<VPawnData_InSquadIndex>(next[0]).InSuqadIndex, 5);
    EXPECT_EQ(Read<VPawnData_InSquadIndex>(next[1]).InSuqadIndex, 3);
    EXPECT_FALSE(EntityExist(pawns[3]));
}

TEST_F(BattleTest, ASceneObjectPawnGetsItsObjectAnnouncedUnlessItBringsOne)
{
    std::vector<std::pair<Guid, Handle<SceneObject>>> caught;
    Listen<BATTLE_SYNC_CATCH_OBJECT>([&](auto* event) { caught.emplace_back(event->Guid, event->sceneObject); });
    BattleEntitySpawnData data{7, 0, E_EntityRenderType::SceneObject, "Tower", UTransform({1, 2, 3})};
    const Guid tower = CreateCoreBattleEntity(data).Result();
    // The second pawn brings its own object, so no object is announced for it and just one event
    // arrives.
    data.CatchedObject = SceneObject::Create("own");
    EXPECT_NE(CreateCoreBattleEntity(data).Result(), 0);
    // Creating the pawn is not enough: the object is announced when the spawn is played back in
    // Settle.
    EXPECT_THAT(caught, IsEmpty());
    Settle();

    ASSERT_THAT(caught, SizeIs(1));
    EXPECT_EQ(caught[0].first, tower);
    // The object's name is made of the type, the asset and the guid, so it differs for every pawn.
    EXPECT_EQ(caught[0].second, SceneObject::Find("BattleRoot/RenderManager/[7]_Tower_" + std::to_string(tower)));
    EXPECT_EQ(caught[0].second->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(Has<LPawnCollisionIndex>(tower));
}

TEST_F(BattleTest, BadSpawnsSayWhatIsWrong)
{
    using enum E_EntityRenderType;
    // A missing type, name or GpuSkin resource gives no pawn. A prefab that fails to load logs an
    // error too, but its pawn exists.
    const std::tuple<E_EntityRenderType, std::string, bool, Lines> cases[] = {
        {None, "", false, {"传入了错误的类型：None", "[7]未指定生成渲染类型：None"}},
        {E_EntityRenderType{9}, "", false, {"[7]未指定生成渲染类型：9"}},
        {GpuSkin, "", false, {"未配置GpuSkin资源： 7"}},
        {GpuSkin, "ghost", false, {"[GpuSkinManager]：没有配置名字为：ghost 的资源！"}},
        {SceneObject, "", false, {"未配置预制资源： 7"}},
        {SceneObject, "ghost", true, {"预制：【ghost】没有加载成功！？"}},
    };
    for (const auto& [renderType, asset, exists, errors] : cases)
    {
        EXPECT_EQ(EntityExist(CreateCoreBattleEntity({7, 0, renderType, asset}).Result()), exists);
        EXPECT_EQ(TakeErrors(), errors);
    }
}

TEST_F(BattleTest, PawnsBeyondTheLimitAreLeftOutAndALargerBattleHasRoomForThem)
{
    std::size_t rows = 0;
    Listen<BATTLE_ENTITY_POSITION_SYNC>([&](auto* event) { rows = event->Rows().size(); });
    for (const auto& [limit, errors] : {std::pair(130, 1), {1000, 0}})
    {
        Data.MaxEntityCount = limit;
        // The limit is taken up by Init, so each one needs a new battle.
        NewBattle();
        for (int i = 0; i < 400; ++i)
            Spawn(Vector3(9 + i % 20, 0, 9 + i / 20));
        LogicFrames();

        Guids found;
        QueryEntity(Vector3(0), Vector3(256), -1, found);
        // A limit of 130 leaves out 270 of the 400 pawns, with a single error for all of them; a
        // limit of 1000 leaves out none. Events and queries must agree on the number.
        EXPECT_EQ(rows, std::min(limit, 400));
        EXPECT_EQ(found.size(), rows);
        EXPECT_THAT(TakeErrors(), SizeIs(errors)); // the proxy is full
    }
}

TEST_F(BattleTest, EveryEventIsAnnouncedByNameAfterItsListeners)
{
    struct VICTORY : Brn::COMMON_EVENT<VICTORY>
    {
    };
    using TqGame::AOT::ManagerBase;
    const auto events = TqGame::AOT::ManagerType::Of<TqGame::AOT::EventManager>();
    // This fixture starts no managers, so the test adds the event manager itself and removes it
    // again before the final check.
    ManagerBase::AddManager(nullptr, events);
    Lines heard;
    Brn::ON_EVENT_CALL::AddListener([&](Brn::ON_EVENT_CALL* call) { heard.push_back(call->EventName()); });
    VICTORY::AddListener([&](VICTORY*) { heard.emplace_back("cheers"); });
    Listen<BATTLE_ENTITY_POSITION_SYNC>([&](auto*) { heard.emplace_back("rows"); });

    Spawn({});
    LogicFrames();
    VICTORY::InstanceCall();
    ManagerBase::RemoveManager(events);
    // For each event its own listeners come first and the call with its name after them, both for
    // the battle's event and for one declared in the test.
    EXPECT_THAT(heard, ElementsAre("rows", "BATTLE_ENTITY_POSITION_SYNC", "cheers", "VICTORY"));
}

TEST_F(BattleTest, SettingsAndTheCameraRigAreReadFromContent)
{
    Folder().Write("hit.json", R"({ "FadeDuration": 1, "StayDuration": 2, "GpuSkinHitColorGradient":
        [{ "time": 1, "value": "#000000" }, { "time": 0, "value": "#ff0000" }] })");
    Folder().Write("ai.json", R"({ "DictAllAIState": { "3": {}, "4": { "UpdateFrameDuration": 9 } } })");
    Folder().Write("rig.json", R"({ "children": [{ "name": "far", "id": "far" }],
        "components": [{ "type": "BrnCameraRoot", "DictCameraBase": { "overview": "far" } }] })");
    const auto content = std::make_shared<FolderSource>(Folder().Path());

    const auto hit = content->Load<Brn::Code::Battle::BattleHitColorSetting>("hit.json");
    EXPECT_EQ(hit->TotalDuration(), 3);
    // The keys are given out of order, 1 before 0, and must still run from red to black: a quarter
    // of the way leaves 0.75 of the red.
    EXPECT_EQ(hit->GpuSkinHitColorGradient.Evaluate(0.25f), Color(0.75f, 0, 0, 1));

    const auto ai = content->Load<Brn::Code::Battle::BattleAIStateConfig>("ai.json");
    // State 3 is present but empty, so it has the default of 5. State 4 sets its own value, and
    // state 5, which is absent, gives null.
    EXPECT_EQ(Deref(ai->GetAIState(3)).UpdateFrameDuration, 5);
    EXPECT_EQ(Deref(ai->GetAIState(4)).UpdateFrameDuration, 9);
    EXPECT_EQ(ai->GetAIState(5), nullptr);

    const auto rig =
        content->Load<Template>("rig.json")->Instantiate()->GetComponent<Brn::Core::CameraCtrl::BrnCameraRoot>();
    // The camera is found by its key in the dictionary, "overview", whose value refers to the
    // child object by id.
    EXPECT_EQ(rig->FindVirtualCameraBase("overview")->Name(), "far");
    EXPECT_FALSE(rig->FindVirtualCameraBase(""));
}

} // namespace
