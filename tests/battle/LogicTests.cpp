#include "battle/system/logic/PawnCollisionSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/io/Digest.h"
#include "engine/navigation/NavMesh.h"
#include "tests/battle/BattleTest.h"

#include <random>

using namespace Engine;
using namespace Testing;

namespace
{

float YawDegrees(Guid pawn)
{
    return YawOf(ForwardOf(BattleTest::Pose(pawn).Rotation)) * k_RadiansToDegrees;
}

/// A field of 40 by 40 with a wall across it, from x = 0 to 30.
std::shared_ptr<NavMesh> WalledField()
{
    MeshData ground;
    ground.AddQuad({20, 0, 20}, {20, 0, 0}, {0, 0, 20});
    auto mesh = std::make_shared<NavMesh>(NavMeshSource{.Positions = ground.Positions,
                                                        .Indices = ground.Indices,
                                                        .Obstacles = {{{15, 0, 20}, {30, 4, 2}}},
                                                        .AgentRadius = 2});
    NavMesh::SetActive(mesh);
    return mesh;
}

TEST_F(BattleTest, AWalkerLandsOnItsDestinationAndIsReportedOnce)
{
    std::vector<std::pair<int, Guid>> arrivals;
    Listen<BATTLE_ENTITY_STATE_CHANGED>([&](BATTLE_ENTITY_STATE_CHANGED* event) {
        for (const auto& row : event->Rows())
        {
            EXPECT_TRUE(HasFlagInDots(row.State, E_BattleEntityStateChange::MoveToTarget));
            arrivals.emplace_back(Frame(), row.Guid);
        }
    });
    Spawn({50, 0, 50});
    const Guid pawn = Spawn({10, 0, 10});
    Send(pawn, {12.3f, 0, 10});

    for (const float x : {10.5f, 11.0f, 11.5f, 12.0f})
    {
        LogicFrames();
        EXPECT_THAT(Pose(pawn).Position, IsNear(Vector3(x, 0, 10)));
        EXPECT_EQ(Read<LPawnData_MoveState>(pawn).State, LPawnMoveState::Moving);
    }
    LogicFrames();
    EXPECT_THAT(Pose(pawn).Position, IsNear(Vector3(12.3f, 0, 10)));
    EXPECT_EQ(Read<LPawnData_MoveState>(pawn).State, LPawnMoveState::Arrived_Destination);
    EXPECT_FALSE(Read<LPawnData_AgentBody>(pawn).IsStopped);
    LogicFrames();
    EXPECT_TRUE(Read<LPawnData_AgentBody>(pawn).IsStopped);
    EXPECT_NEAR(YawDegrees(pawn), 90, 1e-3);
    EXPECT_THAT(arrivals, ElementsAre(std::pair(3, pawn)));
}

TEST_F(BattleTest, AWalkerAcceleratesTurnsAtItsRateAndStopsTurningWithItsSpeed)
{
    const Guid pawn = Spawn({10, 0, 10}, Walker, {.Speed = 4, .Acceleration = 5, .AngularSpeed = 100});
    Send(pawn, {99, 0, 10});
    LogicFrames(2);
    EXPECT_THAT(Read<LPawnData_AgentBody>(pawn).Velocity, IsNear(Vector3(3, 0, 0)));
    EXPECT_NEAR(YawDegrees(pawn), 20, 0.01);

    BattleCommandUtils::SetEntityPropertyData(pawn, {});
    LogicFrames();
    EXPECT_FALSE(Pose(pawn).Changed());
    EXPECT_EQ(Read<LPawnData_MoveState>(pawn).State, LPawnMoveState::None);
}

TEST_F(BattleTest, AFlyerBobsAboveTheGroundAndOvershootsItsDestination)
{
    SetHeights({40, 40}, std::vector(1600, 3));
    const Guid pawn = Spawn({10, 0, 10}, Flyer, {.Speed = 5, .AngularSpeed = 1});
    Send(pawn, {10, 0, 11});
    LogicFrames(6);
    EXPECT_THAT(Pose(pawn).Position, IsNear(Vector3(10, 13 + 1.5f * std::sin(GameTime() * 3), 13), 0.01f));
    EXPECT_NEAR(Pose(pawn).GroundY, 3, 1e-5);
}

TEST_F(BattleTest, AKnockBackSlidesAndHopsOneStepALogicFrameHoweverLongTheFieldWasEmpty)
{
    LogicFrames(20);
    const Guid pawn = Spawn({10, 0, 10});
    LogicFrames();
    SetEntityVerticalRepulse(pawn, 99);
    SetEntityRepulse(pawn, {0, 7}, 1, 5, 10);
    for (const auto& [y, z] : {std::pair(0.7f, 10.5f), {1.1f, 11}, {1.2f, 11}, {1, 11}, {0.5f, 11}, {0, 11}})
    {
        LogicFrames();
        EXPECT_THAT(Pose(pawn).Position, IsNear(Vector3(10, y, z)));
    }
    EXPECT_FALSE(Read<LPawnRepulseData>(pawn).NeedUpdate());
}

TEST_F(BattleTest, APathLeadsRoundAWallOverTheTerrainAndEndsWithTheWalk)
{
    const auto mesh = WalledField();
    SetHeights({40, 40}, std::vector(1600, 2));
    const Guid pawn = Spawn({20, 0, 10});
    Settle();
    Send(pawn, {20, 0, 30}, 0.1f, true);
    do
    {
        LogicFrames();
        const LPawnData_Position pose = Pose(pawn);
        ASSERT_FALSE(pose.Position.x < 30 && std::abs(pose.Position.z - 20) < 1) << "inside the wall";
        ASSERT_NEAR(pose.GroundY, 2, 1e-5);
        ASSERT_LT(Frame(), 100);
    } while (Has<LPawnData_NavmeshPath>(pawn));

    EXPECT_THAT(Pose(pawn).Position, IsNear(Vector3(20, 2, 30), 0.1f));
    EXPECT_FALSE(Pose(pawn).Changed());
    EXPECT_FALSE(Has<LPawnData_NavmeshPathPoint>(pawn));
}

TEST_F(BattleTest, AFailedSearchKeepsThePathAndAnOrderWithoutOneDropsIt)
{
    const auto mesh = WalledField();
    const Guid pawn = Spawn({20, 0, 10});
    Settle();
    Send(pawn, {20, 0, 30}, 1, true);
    Send(pawn, {5, 0, 5});
    Send(pawn, {10, 0, 10}, 1, true);
    Send(pawn, {200, 0, 0}, 1, true);
    Settle();
    EXPECT_THAT(EcsUtils::GetBuffer<LPawnData_NavmeshPathPoint>(EcsUtils::ToEntity(pawn)), SizeIs(2));
    EXPECT_THAT(Logged(), Contains("Path invalid (20.00, 0.00, 10.00) (200.00, 0.00, 0.00) Invalid"));

    Send(pawn, {23, 0, 14});
    Settle();
    EXPECT_FALSE(Has<LPawnData_NavmeshPath>(pawn));
    EXPECT_EQ(Read<LPawnData_AgentBody>(pawn).RemainingDistance, 5);
}

TEST_F(BattleTest, AFacingOrderWaitsUntilThePawnStandsAndThenEnds)
{
    const Guid pawn = Spawn({10, 0, 10}, Walker, {.Speed = 5, .Acceleration = 100, .AngularSpeed = 200});
    Send(pawn, {10, 0, 11});
    SetEntityTurnToTarget(pawn, {50, 0, 12}, {0, 0, 1});
    for (const float yaw : {0, 0, 20, 40, 60, 80, 90})
    {
        LogicFrames();
        EXPECT_NEAR(YawDegrees(pawn), yaw, 0.01);
        EXPECT_EQ(EcsUtils::EntityManager().IsEnabled<LPawnData_FaceTarget>(EcsUtils::ToEntity(pawn)), yaw != 90);
    }
}

TEST_F(BattleTest, MovingAPawnChangesItsPositionsOnlyEvenBeforeItsSpawnIsPlayedBack)
{
    const Guid pawn = Spawn({1, 0, 1});
    SetEntityScale(pawn, 2);
    for (const auto& [from, to] : {std::pair(Vector3(1, 0, 1), Vector3(5, 0, 5)), {{5, 0, 5}, {7, 0, 7}}})
    {
        SetEntityPosition(pawn, to);
        Settle();
        EXPECT_EQ(Pose(pawn).LastPosition, from);
        EXPECT_EQ(Pose(pawn).Position, to);
        EXPECT_EQ(Pose(pawn).Rotation, k_IdentityRotation);
    }
    EXPECT_EQ(Read<UTransform>(pawn).Scale, Vector3(2));
}

TEST_F(BattleTest, OverlapsPushByTheAverageOfTheContactsFound)
{
    struct Case
    {
        const char* Name;
        std::vector<std::tuple<PawnType, Vector2, Vector2>> Pawns; ///< Where each stands, and how it is pushed.
    };
    const Case cases[] = {
        {"a pair", {{Walker, {0, 0}, {-0.15f, 0}}, {Walker, {0.7f, 0}, {0.15f, 0}}}},
        {"outside the search box", {{Walker, {0, 0}, {}}, {Walker, {0.8f, 0}, {}}}},
        {"on one spot", {{Walker, {0, 0}, {}}, {Walker, {0, 0}, {}}}},
        {"only the large one looks far", {{Dwarf, {0, 0}, {}}, {Giant, {1, 0}, {0.6f, 0}}}},
        {"flyers push", {{Walker, {0, 0}, {-0.125f, -0.125f}}, {Flyer, {0.5f, 0}, {}}, {Flyer, {0, 0.5f}, {}}}},
    };
    for (const auto& [name, pawns] : cases)
    {
        NewBattle();
        const auto at = [](Vector2 offset) { return Vector3(128 + offset.x, 0, 128 + offset.y); };
        Guids guids;
        for (const auto& [type, place, push] : pawns)
            guids.push_back(Spawn(at(place), type, {}));
        LogicFrames();
        for (std::size_t i = 0; i < pawns.size(); ++i)
        {
            const Vector3 expected = at(std::get<1>(pawns[i]) + std::get<2>(pawns[i]));
            EXPECT_THAT(Pose(guids[i]).Position * Vector3(1, 0, 1), IsNear(expected)) << name;
            EXPECT_THAT(Pose(guids[i]).LastPosition, IsNear(expected)) << name;
        }
    }
}

TEST(PawnCollision, SlidingIsCarriedOnWholeWhileSmallAndCappedWhenLarge)
{
    for (const auto& [slide, carried] : {std::pair(0.1f, 0.05f), {2, 0.2f}})
    {
        Vector3 correction{};
        int contacts = 0;
        const Vector3 other(0.8f, 0, 0);
        PawnCollisionSystem::Collide({0, 0, -slide}, other, {}, other, 1, 1, 0.5f, 0.5f, correction, contacts);
        PawnCollisionSystem::Collide({}, k_Right, {}, k_Right, 1, 1, 0.5f, 0.5f, correction, contacts); // touching
        EXPECT_THAT(correction, IsNear(Vector3(-0.1f, 0, carried)));
        EXPECT_EQ(contacts, 1);
    }
}

TEST_F(BattleTest, APawnWithoutCollisionStillPushes)
{
    const Guids pawns{Spawn({10, 0, 10}), Spawn({10.5f, 0, 10}), Spawn({20, 0, 10}), Spawn({20.5f, 0, 10})};
    Settle();
    RemoveCollider(pawns[0]);
    SetEntityCollisionEnabled(pawns[0], true); // too late, and no obstacle to the next order
    SetEntityCollisionEnabled(pawns[2], false);
    LogicFrames();
    for (const auto& [pawn, x] : {std::pair(0, 10.0f), {1, 10.75f}, {2, 20}, {3, 20.75f}})
        EXPECT_FLOAT_EQ(Pose(pawns[pawn]).Position.x, x);
}

TEST_F(BattleTest, AreaQueriesAgreeWithABruteForceSearch)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(1, 100);
    Guids pawns;
    for (int i = 0; i < 500; ++i)
        pawns.push_back(Spawn({place(random), 0, place(random)}, i % 3 ? Walker : Flyer, {}));
    Settle();
    for (const Guid pawn : pawns)
        RemoveCollider(pawn);
    LogicFrames(2);

    std::vector<std::shared_ptr<AreaQuery>> queries{std::make_shared<AreaQuery>()};
    for (int i = 0; i < 150; ++i)
    {
        AreaQuery& query = *queries.emplace_back(std::make_shared<AreaQuery>());
        query.Min = Vector3(place(random), 7, place(random)) - 20.0f;
        query.Max = query.Min + place(random) / 2;
        query.Mask = i % 8;
    }
    Jobs::ParallelFor(151, 1, [&](int index, int) { QueryEntityParallel(queries[index]); });
    Step();

    for (const auto& query : queries)
    {
        const Vector3 min = glm::trunc(query->Min);
        const Vector3 max = glm::trunc(query->Max);
        Guids expected;
        for (std::size_t i = 0; i < pawns.size(); ++i)
        {
            const Vector3 at = Pose(pawns[i]).Position;
            const int layers = i % 3 ? 0b001 : 0b101;
            if (at.x > min.x && at.x < max.x && at.z > min.z && at.z < max.z && (query->Mask & layers) == layers)
                expected.push_back(pawns[i]);
        }
        Guids found{-1};
        QueryEntity(query->Min, query->Max, query->Mask, found);
        ASSERT_TRUE(std::ranges::is_permutation(found, expected));
        ASSERT_EQ(query->Found, found);
        ASSERT_EQ(query->Answers, 1);
    }
}

TEST_F(BattleTest, QueriesAreAnsweredEmptyOnceTheLastPawnIsGoneEvenAfterOneThatThrows)
{
    const Guid pawn = Spawn({9, 0, 9});
    LogicFrames();
    RemoveCoreEntity(pawn);
    LogicFrames();

    const auto failing = std::make_shared<AreaQuery>();
    failing->OnFinish = [] { throw InvalidOperationException("broken script"); };
    const auto query = std::make_shared<AreaQuery>();
    QueryEntityParallel(failing);
    QueryEntityParallel(query);
    Step(2);
    EXPECT_EQ(query->Answers, 1);
    EXPECT_THAT(query->Found, IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken script")));
}

TEST_F(BattleTest, AbsurdPositionsHarmNobodyElse)
{
    SetHeights({2, 2}, {1, 2, 3, 4});
    const auto mesh = WalledField();
    const Guid bystander = Spawn({9, 0, 9});
    for (const float absurd : {-1.0f, 256.0f, 3e9f, -1e38f, INFINITY, NAN})
    {
        SetEntityMoveToTarget(Spawn(Vector3(absurd)), Vector3(absurd), {30, 0, 30}, 1, true);
        SetEntityMoveToTarget(Spawn({200, 0, 200}), Vector3(absurd), Vector3(absurd), absurd, false);
        SetEntityRepulse(Spawn({100, 0, 100}), Vector2(absurd), absurd, absurd, absurd);
        Guids found;
        QueryEntity(Vector3(-absurd), Vector3(absurd), -1, found);
        LogicFrames(2);
    }
    EXPECT_EQ(Pose(bystander).Position, Vector3(9, 0, 9));
}

/// Paths and turns included: the digest is the same on every processor, so a change to it is a change to the rules.
TEST_F(BattleTest, PawnsThatFollowPathsGiveTheSameBitsOnEveryProcessor)
{
    const auto mesh = WalledField();
    std::vector<std::byte> record;
    Listen<BATTLE_ENTITY_POSITION_SYNC>([&](BATTLE_ENTITY_POSITION_SYNC* event) {
        for (const auto& row : event->Rows())
        {
            const auto bytes = std::as_bytes(std::span(&row.Position, 1));
            record.insert(record.end(), bytes.begin(), bytes.end());
            const auto turn = std::as_bytes(std::span(&row.Transfrom.Rotation, 1));
            record.insert(record.end(), turn.begin(), turn.end());
        }
    });
    for (int i = 0; i < 24; ++i)
    {
        const Vector3 from(3.3f + static_cast<float>(i % 12) * 2.1f, 0, 4 + static_cast<float>(i / 12) * 2.3f);
        const Guid pawn = Spawn(from, Walker, {.Speed = 6, .Acceleration = 20, .AngularSpeed = 270});
        Send(pawn, {37 - from.x * 0.7f, 0, 33 + from.z * 0.5f}, 0.5f, true);
    }
    LogicFrames(90);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(Digest::Of(DigestKind::Sha256, record).ToHex(),
              "7209f8a9b051b6b51ce41620032b3a10c506ff421558c32d09d0739808b9bb24");
}

TEST_F(BattleTest, TheSameOrdersGiveTheSameBitsOnAnyNumberOfThreads)
{
    std::string record;
    const auto write = [&](const auto&... values) {
        (record.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    };
    int arrivals = 0;
    Listen<BATTLE_ENTITY_STATE_CHANGED>([&](BATTLE_ENTITY_STATE_CHANGED* event) {
        for (const auto& row : event->Rows())
        {
            write(row.Guid, row.State);
            RemoveCoreBattleEntity(EcsUtils::ToEntity(row.Guid));
            ++arrivals;
        }
    });
    Listen<BATTLE_ENTITY_POSITION_SYNC>([&](BATTLE_ENTITY_POSITION_SYNC* event) {
        for (const auto& row : event->Rows())
            write(row.Guid, row.Position, row.Transfrom.Rotation);
    });

    std::vector<std::string> records;
    for (const int threads : {1, 2, 8})
    {
        Jobs::SetThreadCount(threads);
        NewBattle();
        for (const March& march : OpposingBlocks(600))
        {
            const Guid pawn = Spawn(march.From, Walker, {.Speed = 12, .Acceleration = 8, .AngularSpeed = 360});
            SetEntityMoveToTarget(pawn, march.From, march.To, 0.5f, false);
            SetEntityTurnToTarget(pawn, Vector3(0), Vector3(0));
        }
        Step(8); // the runner's budget for all those orders
        LogicFrames(30);
        records.push_back(std::exchange(record, {}));
    }
    EXPECT_GT(arrivals, 900);
    EXPECT_TRUE(records[1] == records[0]);
    EXPECT_TRUE(records[2] == records[0]);
}

} // namespace
