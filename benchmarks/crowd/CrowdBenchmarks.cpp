/*
 * Times the crowd renderer's steps apart and together: recording commands, uploading unit records,
 * executing the recorded work, a whole frame, and the radix sort. The crowd cases build an Army,
 * whose constructor sets up a camera, allocates the squads and uploads them once, so timing starts
 * from filled records. The command buffer is shared state: recording fills it and execution
 * replays it, so recording has to come first. Cases that wait for the device are timed in real
 * time, because time spent blocked is not processor time.
 */
#include "benchmarks/support/Allocations.h"
#include "crowd/rendering/AMassProxy.h"
#include "crowd/sort/RadixSort.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/runtime/Runtime.h"
#include "sample/soldier/Soldier.h"

namespace
{

using namespace Engine;
using namespace Stanlo::Crowd::Rendering;
using namespace Stanlo::Core::Sort;
using Benchmarks::MeasureWarm;

// With 128 units each, the squads take 1920 slots, below the 2048 given to AMassProxy::Init.
constexpr int k_Squads = 15;
constexpr int k_SquadSize = 128;

/// Fifteen squads in full view at 1280 by 720, over the nearer levels of detail.
struct Army
{
    // The live count changes only how many records are uploaded; each squad is still allocated
    // with k_SquadSize.
    explicit Army(std::int64_t livePerSquad) : Live(static_cast<std::int32_t>(livePerSquad))
    {
        const Handle<SceneObject> eye = SceneObject::Create("eye");
        eye->SetTag(std::string(Camera::k_MainTag));
        eye->AddComponent<Camera>();
        eye->GetTransform().SetPosition({0, 35, -25});
        eye->GetTransform().SetRotation(FromEuler({40, 0, 0}));

        const auto soldier = Sample::MakeSoldier({0.8f, 0.2f, 0.1f, 1});
        while (Squads.size() < k_Squads)
            Squads.push_back(Proxy->AllocateSquad(soldier, k_SquadSize, k_Forward));
        Upload();
    }

    void Upload() const
    {
        for (const std::shared_ptr<FSquadData>& squad : Squads)
        {
            auto slot = static_cast<std::int32_t>(squad->m_CacheStart);
            squad->m_UploadedCount = Live;
            for (TransformData& record : Proxy->BeginUploadTranforms(slot, Live))
            {
                // Places slots on a grid 48 wide, 1.4 apart. Slot 128 is column 32, row 2 by
                // integer division, so it lands at x = (32 - 24) * 1.4 = 11.2 and z = 2.8.
                record = {Vector3(slot % 48 - 24, 0, slot / 48) * 1.4f, Sample::SoldierWalk, -k_Forward, 1};
                ++slot;
            }
            Proxy->EndUploadTranforms(Live);
        }
    }

    /// Drops the draws, which no frame is going to take.
    void RecordOnly()
    {
        // Both are emptied before FrameUpdate; otherwise every round would add to what the last
        // one left.
        Graphics::Reset();
        Commands.Clear();
        Proxy->FrameUpdate(Commands);
    }

    // Declared first, so the runtime exists before the proxy is made and is destroyed after it.
    Runtime Host{{.Output = Display::Offscreen}};
    std::int32_t Live;
    std::shared_ptr<AMassProxy> Proxy = AMassProxy::Init(ERenderMode::E_ECS, 2048);
    std::vector<std::shared_ptr<FSquadData>> Squads;
    CommandBuffer Commands;
};

/// The argument is the live units of each squad, on which the cost must not depend.
void CrowdRecord(benchmark::State& state)
{
    Army army(state.range(0));
    MeasureWarm(state, [&] { army.RecordOnly(); });
}
BENCHMARK(CrowdRecord)->Arg(1)->Arg(k_SquadSize)->Unit(benchmark::kMicrosecond);

void CrowdUpload(benchmark::State& state)
{
    const Army army(k_SquadSize);
    MeasureWarm(state, [&] { army.Upload(); });
}
BENCHMARK(CrowdUpload)->Unit(benchmark::kMicrosecond);

void CrowdCull(benchmark::State& state)
{
    Army army(k_SquadSize);
    army.RecordOnly();
    // The commands are recorded once, above, and replayed in each round. Finish keeps the device's
    // work inside the measured time.
    MeasureWarm(state, [&] {
        army.Commands.Execute();
        GraphicsDevice::Current().Finish();
    });
}
BENCHMARK(CrowdCull)->Unit(benchmark::kMicrosecond)->UseRealTime();

void CrowdFrame(benchmark::State& state)
{
    Army army(k_SquadSize);
    MeasureWarm(state, [&] {
        army.Upload();
        army.Commands.Clear();
        army.Proxy->FrameUpdate(army.Commands);
        army.Commands.ExecuteAsync();
        // The step runs a real frame, so the draws need no Graphics::Reset here, unlike in
        // RecordOnly.
        army.Host.Step(1.0f / 60);
        GraphicsDevice::Current().Finish();
    });
}
BENCHMARK(CrowdFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Each round uploads the same random pairs again, and sorts them.
void CrowdRadixSort(benchmark::State& state)
{
    const Runtime host({.Output = Display::Offscreen});
    const auto count = static_cast<std::uint32_t>(state.range(0));
    std::vector<SortData> pairs(count);
    // A default-constructed mt19937 has a fixed seed, so each run sorts the same keys.
    std::ranges::generate(pairs, [random = std::mt19937()]() mutable { return SortData{std::uint32_t(random())}; });

    GPU::DeviceBuffer<SortData> buffer(pairs, "pairs", false);
    const RadixSortV2 sort(count);
    CommandBuffer commands;
    sort.Sort(commands, buffer, count);
    const auto round = [&] {
        // Restores the random order, so later rounds do not start from sorted data. The upload is
        // part of the measured time.
        buffer.SetData(pairs);
        commands.Execute();
        GraphicsDevice::Current().Finish();
    };
    MeasureWarm(state, round, 2);
    // The inverted rate is seconds per key: 60,000 keys in 3 ms give 50 ns.
    state.counters["per_key"] = {double(count),
                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}
BENCHMARK(CrowdRadixSort)->Arg(2048)->Arg(60'000)->Arg(600'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
