/*
 * Compares moving 100,000 entities through an entity query with the same arithmetic over two plain
 * arrays. Both cases run k_Move, so the difference between them comes from storage and iteration.
 */
#include "benchmarks/support/Allocations.h"
#include "engine/entities/EntityQuery.h"
#include "engine/math/Math.h"

using namespace Engine;

namespace
{

constexpr int k_Entities = 100'000;

struct Place
{
    Vector3 Value{};
};

struct Velocity
{
    Vector3 Value{};
};

constexpr auto k_Move = [](Place& place, const Velocity& velocity) { place.Value += velocity.Value * 0.1f; };

void ChunkQuery(benchmark::State& state)
{
    EntityStore store;
    Archetype& archetype = store.GetArchetype(Components<Place, Velocity>());
    for (int i = 0; i < k_Entities; ++i)
        store.Set(store.Create(archetype), Velocity{k_Forward});
    EntityQuery query(store, Components<Place, Velocity>());

    // One thread keeps the query comparable with the plain loop. The setting outlives this
    // function, so it is put back to 0 for the benchmarks that follow.
    Jobs::SetThreadCount(1);
    Benchmarks::MeasureWarm(state, [&] { query.ForEach<Place, Velocity>(k_Move); });
    Jobs::SetThreadCount(0);
}
BENCHMARK(ChunkQuery)->Name("Entities/ChunkQuery")->Unit(benchmark::kMicrosecond);

void PlainArrays(benchmark::State& state)
{
    std::vector<Place> places(k_Entities);
    const std::vector<Velocity> velocities(k_Entities, {k_Forward});
    Benchmarks::MeasureWarm(state, [&] {
        for (std::size_t i = 0; i < places.size(); ++i)
            k_Move(places[i], velocities[i]);
        // Nothing reads the results, so this keeps the compiler from dropping the stores.
        benchmark::DoNotOptimize(places.data());
    });
}
BENCHMARK(PlainArrays)->Name("Reference/PlainArrays")->Unit(benchmark::kMicrosecond);

} // namespace
