/*
 * Gives tests a battle that runs from Data, and short calls to spawn pawns, order them about, move
 * the clock and read components. Changes to Data count from the next Init, so a test makes them
 * and then calls NewBattle. Orders wait until Settle plays them back; RenderFrame does that before
 * it passes time, and LogicFrames passes just enough time for each logic frame.
 */
#pragma once

#include "tests/battle/Armies.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace Testing
{

using namespace BattleCommandUtils;
using namespace BattleDotsUtils;
namespace EcsUtils = TqGame::TqEcs::EcsUtils;

using Guid = std::int64_t;
using Guids = std::vector<Guid>;

enum PawnType : std::int32_t
{
    Walker = 1,
    Flyer,
    Giant,
    Dwarf
};

/// A running battle, driven as the scripts drive it.
class BattleTest : public EngineTest
{
public:
    static constexpr LPawnPropertyData k_Nimble{.Speed = 5, .Acceleration = 100, .AngularSpeed = 3600};

    explicit BattleTest(Engine::Display output = Engine::Display::None) : EngineTest(output, {160, 120})
    {
        Data.ResLoader = Loader;
        // Flyer shares the lowest layer bit with Walker and has one more of its own. Giant and
        // Dwarf leave the mask at its default.
        Data.ArrCommonEntitySetting = {{
            {.TypeID = Walker, .ColliderRadius = 0.5f, .LayerMask = 0b001, .ClipIndex_Idle = 0, .ClipIndex_Run = 1},
            {.TypeID = Flyer, .ColliderRadius = 0.5f, .Height = 10, .LayerMask = 0b101},
            {.TypeID = Giant, .ColliderRadius = 2},
            {.TypeID = Dwarf, .ColliderRadius = 0.2f},
        }};
        Init(Data).Result();
    }

    ~BattleTest() override
    {
        // Listeners go first, since they may refer to locals of a test body that has already
        // ended.
        m_Cleanup.Raise();
        ReleaseHeightMap();
        Engine::Jobs::SetThreadCount(0);
    }

    /// Starts another battle from Data.
    void NewBattle()
    {
        Dispose();
        Init(Data).Result();
    }

    static Guid Spawn(Vector3 position, std::int32_t type = Walker, const LPawnPropertyData& property = k_Nimble)
    {
        BattleEntitySpawnData data = SoldierAt(position, type);
        data.FlyHeight = type == Flyer ? 10 : 0;
        const Guid guid = CreateCoreBattleEntity(data).Result();
        BattleDotsUtils::SetEntityPropertyData(guid, property);
        return guid;
    }

    static void Send(Guid pawn, Vector3 destination, float stopDistance = 0.1f, bool searchPath = false)
    {
        SetEntityMoveToTarget(pawn, Pose(pawn).Position, destination, stopDistance, searchPath);
    }

    template <typename T>
    static T Read(Guid pawn)
    {
        return EcsUtils::GetComponentData<T>(EcsUtils::ToEntity(pawn));
    }

    template <typename T>
    static bool Has(Guid pawn)
    {
        return EcsUtils::HasComponent<T>(EcsUtils::ToEntity(pawn));
    }

    static LPawnData_Position Pose(Guid pawn) { return Read<LPawnData_Position>(pawn); }

    /// Lets the orders given so far take effect, without the clock moving.
    void Settle()
    {
        Step();
        EcsUtils::Update();
    }

    void RenderFrame(float delta)
    {
        // Settled before the clock moves, so that orders given before this call count in this very
        // frame.
        Settle();
        Update(delta);
        Step();
    }

    /// Each comes with just as much time as starts it.
    void LogicFrames(int count = 1)
    {
        // With frames of 0.1 s and 0.04 s already run, this passes 0.06 s and a microsecond more,
        // because a frame starts only once its time is exceeded.
        for (; count > 0; --count)
            RenderFrame(LogicFrameDeltaTime() - InLogicProgressTime() + 1e-6f);
    }

    /// Until the test ends.
    template <typename Event>
    void Listen(Engine::Action<Event*> listener)
    {
        Event::AddListener(listener);
        m_Cleanup.Add([listener] { Event::RemoveListener(listener); });
    }

    /// Heights are given row by row, in whole units.
    static void SetHeights(Int2 size, const std::vector<int>& heights)
    {
        Engine::Bitmap bitmap{size};
        // Red holds the whole units of a height and green the hundredths, which are 0 here.
        for (const int height : heights)
            bitmap.Pixels.emplace_back(height, 0, 0, 255);
        SetHeightMap(Engine::Texture(bitmap));
    }

    const std::shared_ptr<TestLoader> Loader = std::make_shared<TestLoader>();
    BattleInitData Data;

private:
    Engine::Signal<> m_Cleanup;
};

/// A batched query over the whole map, unless it is told otherwise.
struct AreaQuery final : IQuadTreeQueryParam
{
    [[nodiscard]] Vector3 min() const override { return Min; }
    [[nodiscard]] Vector3 max() const override { return Max; }
    [[nodiscard]] std::int32_t layerMask() const override { return Mask; }
    [[nodiscard]] Guids& result() override { return Found; }
    void OnQueryFinish() override
    {
        // Counted before the callback, which may end the battle.
        ++Answers;
        if (OnFinish)
            OnFinish();
    }

    Vector3 Min{0};
    Vector3 Max{256};
    std::int32_t Mask = -1;
    // Begins with a guid that belongs to no pawn, so a result that was not cleared or not written
    // shows up.
    Guids Found{-1};
    int Answers = 0;
    Engine::Action<> OnFinish;
};

} // namespace Testing
