/*
 * Measures the battle logic with its view systems switched off: single logic frames for two army
 * sizes and two thread counts, and the growth of the heap over many waves. A Detour crowd walking
 * the same marches serves as the reference. LogicOnlyBattle owns the runtime and the set-up;
 * NextWave() replaces the pawns and gives them their orders, after which each LogicFrame() moves
 * the battle on by one period. The shared constants give both sides the same radius, speed,
 * acceleration and time step.
 */
#include "battle/system/view/RenderSystems.h"
#include "battle/system/view/ViewSystems.h"
#include "benchmarks/support/Allocations.h"
#include "engine/runtime/Runtime.h"
#include "tests/battle/Armies.h"

#include <malloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

using namespace Engine;
using namespace Testing;
using namespace TqGame::TqEcs;

namespace
{

constexpr int k_Frames = 100;
// Seconds in one logic frame. LogicFrame() works out the rest of the current period from it, so it
// has to agree with the battle's own period.
constexpr float k_Period = 0.1f;
constexpr float k_Radius = 0.5f;
constexpr float k_Speed = 4;
constexpr float k_Acceleration = 8;

/// A battle without its view, with a listener on both events.
class LogicOnlyBattle
{
public:
    LogicOnlyBattle(int pawns, int threads)
    {
        Jobs::SetThreadCount(threads);
        BattleDotsUtils::SetHeightMap(Texture(Bitmap{{256, 256}, std::vector(256 * 256, Color32(0))}));
        BattleDotsUtils::Init({.MaxEntityCount = pawns + 2 * k_SquadCapacity,
                               .ResLoader = std::make_shared<TestLoader>(),
                               .ArrCommonEntitySetting = {{{.TypeID = 1, .ColliderRadius = k_Radius}}}})
            .Result();
        // The systems stay in the world and only stop updating, so the measured frames hold no
        // view work.
        SwitchOff<VSmoothSyncLogicTransformSystem, VAnimationSystem, VHitColorUpdateSystem, VSyncRenderDataSystem,
                  BlobShadowRenderSystem>();
        BATTLE_ENTITY_POSITION_SYNC::AddListener({this, &LogicOnlyBattle::OnPositions});
        BATTLE_ENTITY_STATE_CHANGED::AddListener({this, &LogicOnlyBattle::OnStates});
    }

    // The listeners hold a pointer to this object, so they must go before it does. The runtime,
    // being a member, is still alive while this body runs.
    ~LogicOnlyBattle()
    {
        BATTLE_ENTITY_POSITION_SYNC::RemoveListener({this, &LogicOnlyBattle::OnPositions});
        BATTLE_ENTITY_STATE_CHANGED::RemoveListener({this, &LogicOnlyBattle::OnStates});
        BattleDotsUtils::ReleaseHeightMap();
        Jobs::SetThreadCount(0);
    }

    /// Removes the pawns there are, spawns one for each march, and lets all the orders take effect.
    void NextWave(const std::vector<March>& marches)
    {
        for (const std::int64_t pawn : m_Pawns)
            BattleDotsUtils::RemoveCoreBattleEntity(EcsUtils::ToEntity(pawn));
        m_Pawns.clear();
        for (const March& march : marches)
        {
            const std::int64_t pawn = BattleDotsUtils::CreateCoreBattleEntity(SoldierAt(march.From)).Result();
            BattleDotsUtils::SetEntityPropertyData(pawn, {k_Speed, k_Acceleration, 360, k_Radius, 1});
            BattleCommandUtils::SetEntityMoveToTarget(pawn, march.From, march.To, k_Radius, false);
            m_Pawns.push_back(pawn);
        }
        // These 32 steps cover about half a second, and the update after them handles what is
        // still queued, so that spawning stays out of the logic frames that follow.
        for (int frame = 0; frame < 32; ++frame)
            m_Runtime.Step(1.0f / 60);
        EcsUtils::Update();
    }

    void LogicFrame()
    {
        EcsUtils::Update();
        // Advances the clock by just what is missing from the period: at a progress of 0.03 that
        // is 0.07. The tiny extra keeps rounding from leaving it a hair short, which would make a
        // frame without a logic step.
        BattleDotsUtils::Update(k_Period - BattleDotsUtils::InLogicProgressTime() + 1e-6f);
        m_Runtime.Step(k_Period);
    }

private:
    template <typename... Systems>
    static void SwitchOff()
    {
        ((EcsUtils::CurrentWorld()->Find<Systems>()->Enabled = false), ...);
    }

    void OnPositions(BATTLE_ENTITY_POSITION_SYNC* event)
    {
        // Reads every row as a real listener would, and the sum is handed over below so that the
        // compiler cannot drop the loop.
        float sum = 0;
        for (const BattleEntityPositionInfo& row : event->Rows())
            sum += row.Position.z;
        benchmark::DoNotOptimize(sum);
    }

    // Takes the last row, so it relies on the event having at least one.
    void OnStates(BATTLE_ENTITY_STATE_CHANGED* event) { benchmark::DoNotOptimize(event->Rows().back().Guid); }

    Runtime m_Runtime;
    std::vector<std::int64_t> m_Pawns;
};

void LogicFrame(benchmark::State& state)
{
    const std::vector<March> marches = OpposingBlocks(static_cast<int>(state.range(0)));
    LogicOnlyBattle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));

    // A rehearsal in which everyone arrives at once warms both events up.
    std::vector<March> rehearsal = marches;
    for (March& march : rehearsal)
        march.To = march.From + 1.1f * k_Forward;
    battle.NextWave(rehearsal);
    battle.LogicFrame();

    // Replaces the rehearsal's pawns with ones that have the full march ahead. At speed 4, the 100
    // frames of 0.1 seconds take a pawn 40 units at most.
    battle.NextWave(marches);
    Benchmarks::MeasureWarm(state, [&] { battle.LogicFrame(); }, 1);
}
// Four runs, one for each pair of army size and thread count. Real time is used because the
// processor time of this thread would miss the work done on others.
BENCHMARK(LogicFrame)
    ->Name("Battle/LogicFrame")
    ->ArgsProduct({{2048, 16384}, {1, 8}})
    ->Iterations(k_Frames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Reports how far the heap grows over 10,000 logic frames, with a new wave every 100.
void Waves(benchmark::State& state)
{
    const std::vector<March> marches = OpposingBlocks(512);
    LogicOnlyBattle battle(512, 1);
    const auto wave = [&] {
        battle.NextWave(marches);
        for (int frame = 0; frame < k_Frames; ++frame)
            battle.LogicFrame();
    };
    const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };

    // Buffers that grow to their working size once and are then kept should not count as growth,
    // so three waves pass before the first reading.
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        wave();
    const double before = heapBytes();
    for (auto _ : state)
        wave();
    state.counters["grown_bytes"] = heapBytes() - before;
}
BENCHMARK(Waves)->Name("Battle/Waves")->Iterations(100)->Unit(benchmark::kMillisecond);

/// The same flat map, as one polygon.
void BuildFlatMap(dtNavMesh& mesh)
{
    constexpr unsigned short k_Border = 0xFFFF;
    // Corners in cells, as x, y and z. With a cell size of 1 they are world units too, so the
    // square is 256 by 256.
    const unsigned short vertices[] = {0, 0, 0, 0, 0, 256, 256, 0, 256, 256, 0, 0};
    // The first four entries are the corners and the next four the neighbour across each edge;
    // here every edge is a border.
    const unsigned short polygon[] = {0, 1, 2, 3, k_Border, k_Border, k_Border, k_Border};
    // Must not be 0, because Detour's default filter only lets through polygons that have a flag
    // in common with it.
    const unsigned short flags = 1;
    const unsigned char area = 0;
    dtNavMeshCreateParams params{.verts = vertices,
                                 .vertCount = 4,
                                 .polys = polygon,
                                 .polyFlags = &flags,
                                 .polyAreas = &area,
                                 .polyCount = 1,
                                 .nvp = 4,
                                 .bmax = {256, 1, 256},
                                 .walkableHeight = 2,
                                 .walkableRadius = k_Radius,
                                 .walkableClimb = 1,
                                 .cs = 1,
                                 .ch = 1};
    unsigned char* tile = nullptr;
    int size = 0;
    dtCreateNavMeshData(&params, &tile, &size);
    // The flag hands the tile's memory to the mesh, which frees it, so it must not be freed here.
    mesh.init(tile, size, DT_TILE_FREE_DATA);
}

/// The same agents, steering straight and pushed apart where they overlap, with avoidance off.
void DetourCrowd(benchmark::State& state)
{
    dtNavMesh mesh;
    BuildFlatMap(mesh);
    dtCrowd crowd;
    crowd.init(static_cast<int>(state.range(0)), k_Radius, &mesh);
    // The update flags are left at 0, which also turns off separation and path optimisation.
    // Overlaps are still resolved, as that step does not depend on a flag.
    const dtCrowdAgentParams agent{.radius = k_Radius,
                                   .height = 2,
                                   .maxAcceleration = k_Acceleration,
                                   .maxSpeed = k_Speed,
                                   .collisionQueryRange = 3 * k_Radius,
                                   .pathOptimizationRange = 30 * k_Radius};
    // The const overload of getTile is the public one. A tile's base reference is that of its
    // first polygon, and as the map has only one, it holds for every target.
    const dtPolyRef ground = mesh.getPolyRefBase(std::as_const(mesh).getTile(0));
    for (const March& march : OpposingBlocks(static_cast<int>(state.range(0))))
        crowd.requestMoveTarget(crowd.addAgent(&march.From.x, &agent), ground, &march.To.x);

    // One update before the timed ones gets the agents going. Agent 0 marches towards positive z,
    // so a velocity of 0 or less there means that the targets were not taken up.
    crowd.update(k_Period, nullptr);
    if (crowd.getAgent(0)->vel[2] <= 0)
        state.SkipWithError("The agents do not move.");
    for (auto _ : state)
        crowd.update(k_Period, nullptr);
}
BENCHMARK(DetourCrowd)
    ->Name("Reference/DetourCrowd")
    ->Arg(2048)
    ->Arg(16384)
    ->Iterations(k_Frames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
