/*
 * Checks the entity store, its queries, recorded commands and the order in which a world runs its
 * systems. The store is compared with a plain list of models after many random changes, and the
 * refusals and the playback of commands have tests of their own. Small component types stand for
 * the different component kinds. The system test works through a shared callback, which has to be
 * set before frames run and cleared afterwards.
 */
#include "engine/entities/World.h"
#include "tests/support/EngineTest.h"

#include <random>

using namespace Engine;
using namespace Testing;

namespace
{

struct Health
{
    int Points = 0;
    int Armour = 0;
};

struct Marked
{
};

struct Team
{
    static constexpr auto k_Kind = ComponentKind::Shared;
    int Id = 0;
};

struct Awake
{
    static constexpr auto k_Kind = ComponentKind::Enableable;
    int Since = 0;
};

struct Item
{
    static constexpr auto k_Kind = ComponentKind::Buffer;
    int Id = 0;
};

/// What a query visits, by the index that it gives each entity.
std::vector<Entity> Listed(EntityQuery& query)
{
    // Sized by Count and filled from each chunk's BaseIndex, so a disagreement between the two
    // either throws in at() or leaves default entities that the comparison finds.
    std::vector<Entity> entities(query.Count());
    query.ForEachChunk([&](const QueryChunk& chunk) {
        int index = chunk.BaseIndex();
        chunk.ForEach<Entity>([&](Entity entity) { entities.at(index++) = entity; });
    });
    return entities;
}

TEST(EntityStore, AgreesWithAPlainModelThroughRandomChanges)
{
    struct Model
    {
        Entity Id;
        int Points;
        int TeamId = 0;
        bool IsMarked = false;
        bool IsAwake = true;
    };
    EntityStore store;
    EntityQuery query(store, Components<Awake, Team>(), Components<Marked>());
    query.Except(Team{1});
    std::vector<Model> models;
    // The fixed seed repeats the same sequence of changes on every run.
    std::mt19937 random(5);

    for (int step = 0; step < 20'000; ++step)
    {
        if (models.empty() || random() % 4 == 0)
        {
            const Entity entity = store.Create(store.GetArchetype(Components<Health, Team, Awake, Item>()));
            ASSERT_EQ(store.Get<Health>(entity).Points, 0);
            // The step number is unique to the entity and is stored in both Health and the buffer,
            // so data that moves to the wrong entity shows up at the end.
            store.Set(entity, Health{step});
            store.Buffer<Item>(entity).push_back({step});
            models.push_back({entity, step});
        }
        Model& model = models[random() % models.size()];
        // The values 4 to 6 change nothing. About 1/4 of the steps create and 1/7 destroy, so the
        // store keeps growing.
        switch (random() % 7)
        {
        case 0:
            store.Set(model.Id, Team{model.TeamId = static_cast<int>(random() % 3)});
            break;
        case 1:
            (model.IsMarked ^= true) ? store.Add<Marked>(model.Id) : store.Remove<Marked>(model.Id);
            break;
        case 2:
            store.SetEnabled<Awake>(model.Id, model.IsAwake ^= true);
            break;
        case 3:
            store.Destroy(model.Id);
            ASSERT_FALSE(store.Exists(model.Id));
            // The last model fills the gap. The reference may point at that last element itself,
            // so it must not be used after pop_back.
            model = models.back();
            models.pop_back();
        }
    }

    std::vector<Entity> expected;
    for (const Model& model : models)
    {
        ASSERT_EQ(store.Get<Health>(model.Id).Points, model.Points);
        ASSERT_EQ(store.Buffer<Item>(model.Id).at(0).Id, model.Points);
        ASSERT_EQ(store.Get<Team>(model.Id).Id, model.TeamId);
        if (model.IsAwake && !model.IsMarked && model.TeamId != 1)
            expected.push_back(model.Id);
    }
    EXPECT_EQ(store.Count(), std::ssize(models));
    // Guards against a comparison that would succeed because hardly anything matched. The order of
    // the walk is left open, hence the permutation.
    EXPECT_GT(expected.size(), 300u);
    EXPECT_TRUE(std::ranges::is_permutation(Listed(query), expected));
}

TEST(EntityStore, RefusesWhatIsNotThereAndChangesDuringAWalk)
{
    EntityStore store;
    Archetype& archetype = store.GetArchetype(Components<Health>());
    const Entity dead = store.Create(archetype);
    store.Destroy(dead);
    const Entity reborn = store.Create(archetype);
    // The index is used again with a higher version, which is how the handle of the destroyed
    // entity is told from the new one.
    EXPECT_EQ(reborn, (Entity{dead.Index, dead.Version + 1}));

    for (const Entity absent : {dead, Entity(), Entity{-1, 1}, Entity{99, 1}})
        EXPECT_THROW(store.Set(absent, Health()), ArgumentException);
    EXPECT_THROW(store.Set(reborn, Awake()), ArgumentException);
    EXPECT_THROW(EntityStore().Create(archetype), ArgumentException);

    EntityQuery query(store, Components<Health>());
    // The exception leaves the walk halfway, and the Destroy after it shows that the store accepts
    // changes again.
    EXPECT_THROW(query.ForEach<Entity>([&](Entity entity) { store.Destroy(entity); }), InvalidOperationException);
    EXPECT_NO_THROW(store.Destroy(reborn));
}

TEST(EntityCommands, PlayParallelRunsByKeyAndSkipWhatNoLongerApplies)
{
    EntityStore store;
    const Entity entity = store.Create(store.GetArchetype(Components<Health, Awake>()));
    const Entity doomed = store.Create(store.GetArchetype(Components<Health>()));
    EntityCommands commands;

    commands.Set(entity, Health{1, 7});
    // Key and value are equal, so playing by key ends with 99 whatever order the threads record
    // in. SetField writes Points alone and leaves the Armour of 7 from the Set before it.
    Jobs::ParallelFor(100, 1, [&](int index, int) {
        commands.ParallelWriter(99 - index).SetField(entity, &Health::Points, 99 - index);
    });
    commands.Remove<Awake>(entity);
    // Awake is gone by the time this plays, just as doomed is when Team is added to it. Both
    // commands are skipped without an exception.
    commands.SetEnabled<Awake>(entity, false);
    commands.Destroy(doomed);
    commands.Add(doomed, Team{1});
    commands.Add(entity, Team{2});
    // Even a negative key plays after the commands recorded without one: Team 3 replaces the Team
    // 2 that was added directly.
    commands.ParallelWriter(-5).Set(entity, Team{3});
    commands.PlayBack(store);

    EXPECT_EQ(store.Get<Health>(entity).Points, 99);
    EXPECT_EQ(store.Get<Health>(entity).Armour, 7);
    EXPECT_EQ(store.Get<Team>(entity).Id, 3);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_TRUE(commands.Empty());
}

// Called with the name of each Named system that updates. It is empty outside the test that sets
// it, and the systems then do nothing.
Action<char> s_OnSystem;

template <char Name>
struct Named final : System
{
    using System::System;
    void OnUpdate() override { s_OnSystem ? s_OnSystem(Name) : void(); }
};

const SystemSequence<Named<'c'>, Named<'a'>> k_Outer;
// Agrees with k_Outer on c before a and puts b between them, so the merged order is c, b, a.
const SystemSequence<Named<'c'>, Named<'b'>, Named<'a'>> k_FittedBetween;

using WorldTest = EngineTest;

TEST_F(WorldTest, RunsSystemsInOrderPastAFailureUntilOneEndsIt)
{
    std::shared_ptr<World> world = World::Create("test");
    std::string ran;
    s_OnSystem = [&](char name) {
        // Frame one runs c, which throws, and still goes on to b and a. Frame two ends at b, where
        // the world disposes of itself, so neither a nor the third frame adds anything.
        ran += name;
        if (ran == "c")
            throw InvalidOperationException("broken");
        if (ran == "cbacb")
            std::exchange(world, nullptr)->Dispose();
    };
    Step(3);
    s_OnSystem = nullptr;

    EXPECT_EQ(ran, "cbacb");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

} // namespace
