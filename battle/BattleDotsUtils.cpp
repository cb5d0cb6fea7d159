/*
 * Starts and ends the battle, and passes box queries on to the quad-tree system. Init builds the
 * world and its render manager first, then loads the assets, and raises Inited only once
 * everything is in place. Dispose lowers that flag before it tears the world down. The render
 * manager also identifies one particular start: a load that resumes and finds another manager
 * current, or none, cancels its Init instead of writing into a battle that is not its own.
 */
#include "battle/BattleDotsUtils.h"

#include "battle/system/logic/LPawnSyncQuadTreeSystem.h"
#include "battle/system/logic/MovementSystems.h"
#include "battle/system/logic/PawnCollisionSystem.h"
#include "battle/system/logic/StateSystems.h"
#include "battle/system/logic/SwitchedOffSystems.h"
#include "battle/system/view/RenderSystems.h"
#include "battle/system/view/ViewSystems.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "foundation/command/TaskCommandUtils.h"
#include "foundation/utils/SceneUtils.h"

using namespace Engine;
using namespace TqGame::TqEcs;
using namespace TqGame::TqTask;
using Brn::Code::Battle::BattleHitColorSetting;

namespace Brn::Core::Battle::BattleDotsUtils
{
namespace
{

// clang-format off
const SystemSequence<
    // Once a logic frame. The snapshot follows the locomotion, so that collision sees where pawns have moved to.
    LPawnSeekSystem,
    LPawnRepulseSystem,
    LPawnLocomotionSystem,
    LPawnSyncQuadTreeSystem,
    PawnCollisionSystem,
    LPawnMoveStateSystem,
    LPawnUpdateStateSystem,
    LPawnTurnToTargetSystem,
    LPawnMoveSystem,
    LCalculateSmoothMoveSystem,

    // In every frame.
    LPawnQuadTreeQuerySystem,
    VSmoothSyncLogicTransformSystem,
    VAnimationSystem,
    VHitColorUpdateSystem,
    VSyncRenderDataSystem,
    BlobShadowRenderSystem,
    EcsAlwaysUpdateVersionSystem> k_Systems;
// clang-format on

constexpr std::int32_t k_PooledQueries = 128;

// Parent of the render manager's object; null while there is no world.
Handle<SceneObject> s_BattleRoot;

/// What is kept across battles is not kept beyond the runtime.
void OnShutdown()
{
    Dispose();
    ClearClock();
    // Dispose keeps the setting, so that the next Init need not load it again. Only the shutdown
    // lets it go.
    HitColorSetting.reset();
    BattleState::Current().OnLogicFrameUpdate = nullptr;
}

// StartWorld calls this without asking whether a world exists, so each step must also work when
// there is nothing to end.
void EndWorld()
{
    // The handle is emptied before the object is destroyed, so BattleRoot already gives null to
    // whatever runs meanwhile.
    TqGame::Utils::Destory(std::exchange(s_BattleRoot, nullptr));
    BattleRenderManager::SetCurrent(nullptr);
    EcsUtils::Release();
    QuadTreeQuery::ClearPool();
}

Handle<BattleRenderManager> StartWorld(const BattleInitData& data)
{
    EndWorld(); // of an Init that failed, or is still loading
    // Removing it first keeps a single subscription, however many battles are started.
    FrameLoop::OnShutdown().Remove(OnShutdown);
    FrameLoop::OnShutdown().Add(OnShutdown);

    // A negative count becomes 0: -5 gives 0, while 500 stays 500.
    BattleState::Current().MaxEntityCount = std::max(data.MaxEntityCount, 0);
    BattleState::Current().MapSize = data.MapSize;
    EcsUtils::InitWorld(data.EcsWorldName);

    s_BattleRoot = SceneObject::Create("BattleRoot");
    const auto manager =
        SceneObject::Create("RenderManager", s_BattleRoot->GetTransform())->AddComponent<BattleRenderManager>();
    // This must come before the first load, because LoadFor compares its manager with the current
    // one.
    BattleRenderManager::SetCurrent(manager);
    TaskCommandUtils::CreateCommandRunner();
    manager->Init(data);
    return manager;
}

template <typename T>
Task<std::shared_ptr<T>> LoadFor(Handle<BattleRenderManager> manager, std::string assetName)
{
    // Held in a local, so that the loader outlives the manager if the battle ends during the wait.
    const std::shared_ptr<IBattleRenderResLoader> loader = manager->ResLoader();
    const auto loading = Deref(loader, "battle's loader").LoadAsset<T>(std::move(assetName));
    const std::shared_ptr<T> asset = co_await loading;
    if (!manager || manager != RenderManager())
        throw OperationCanceledException("The battle ended while it was loading.");
    co_return asset;
}

} // namespace

Task<> Init(BattleInitData InitData)
{
    // A battle that is still loading does not count as running: a second Init passes this test,
    // replaces the world, and the first is cancelled when its load returns.
    if (Inited())
        co_return;
    const Handle<BattleRenderManager> manager = StartWorld(InitData);

    if (!HitColorSetting)
    {
        const auto loading = LoadFor<BattleHitColorSetting>(manager, "BattleHitColorSetting");
        const auto loaded = co_await loading;
        // A null asset is replaced by default settings, whereas an exception from the loader ends
        // Init.
        HitColorSetting = loaded ? loaded : std::make_shared<BattleHitColorSetting>();
    }
    const auto loadingShadow = LoadFor<Material>(manager, "BlobShadow");
    BlobShadowRenderSystem::SetUpShadowMaterial(co_await loadingShadow);

    InitArchetype();
    ResetLogicPassingTime();
    LogicFrameCountPerSeconds = InitData.LogicFrameCountPerSeconds;
    QuadTreeQuery::Prepare(k_PooledQueries);

    BattleState& state = BattleState::Current();
    state.OnLogicFrameUpdate = InitData.OnLogicFrameUpdate;
    // The map is flat, so a MapSize of (200, 10, 300) makes it 200 by 300.
    state.PathFindMap = FlowFiledMap::Create({state.MapSize.x, state.MapSize.z});
    state.Inited = true;
    Log::Info("GpuSkin 初始化成功！");
}

void Dispose()
{
    BattleState::Current().Inited = false;
    EndWorld();
    // Queued orders name pawns of the world that was just released, and must not reach the next
    // battle.
    TaskCommandUtils::ClearAllCommand();
    ResetClock();
}

Handle<SceneObject> BattleRoot()
{
    return s_BattleRoot;
}

// Without a query system the result is still emptied, so a reused vector does not keep guids from
// an earlier call.
void QueryEntity(Vector3 min, Vector3 max, std::int32_t layerMask, std::vector<std::int64_t>& result)
{
    if (const LPawnQuadTreeQuerySystem* queries = LPawnQuadTreeQuerySystem::Current())
        queries->Query(min, max, layerMask, result);
    else
        result.clear();
}

bool QueryEntityParallel(std::shared_ptr<IQuadTreeQueryParam> param)
{
    return LPawnQuadTreeQuerySystem::QueryInParallel(std::move(param));
}

} // namespace Brn::Core::Battle::BattleDotsUtils
