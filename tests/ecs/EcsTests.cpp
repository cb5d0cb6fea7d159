/*
 * Exercises the entity helpers, the matrix and frustum maths, and the native containers that jobs
 * share between threads. Entity tests begin in a fresh world, where deferred writes are queued and
 * take effect in Update. The container tests let many workers compete for the same counters or
 * indices and detect a double hand-out by counting the holders of each slot.
 */
#include "ecs/EcsUtils.h"
#include "ecs/FrustumPlanes.h"
#include "ecs/NativeContainers.h"
#include "ecs/NativeJobHandler.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/Threads.h"

#include <latch>

using namespace Engine;
using namespace Testing;
using namespace TqGame::TqEcs;
using namespace TqGame::TqEcs::EcsUtils;

namespace
{

struct EcsTest : EngineTest
{
    EcsTest() { InitWorld("test"); }

    // The manager is looked up at each call, so after another InitWorld the entity is made in the
    // new world.
    template <typename... Ts>
    static Entity Create()
    {
        return EntityManager().Create(EntityManager().GetArchetype(Components<Ts...>()));
    }
};

TEST(EcsUtils, AGuidHasTheIndexInItsHighHalf)
{
    EXPECT_EQ(ToLong({5, 1}), 5LL << 32 | 1);
    // The second number is negative here. If its sign spread into the high half when the two are
    // joined, the index 7 would be lost.
    EXPECT_EQ(ToEntity(ToLong({7, INT32_MIN + 3})), (Entity{7, INT32_MIN + 3}));
}

// A deferred call checks its conditions when it is made and writes later. UVersion{2} is dropped
// because the entity has no UVersion at that moment, so Update leaves 1.
TEST_F(EcsTest, DeferredWritesWaitForUpdateAndAreGuardedAtTheCall)
{
    const Entity entity = Create<USharedParent>();
    SetOrAddComponentDataAsync(entity, UVersion{1});
    SetComponentDataAsync(entity, UVersion{2}); // its add is still waiting
    SetSharedComponentDataAsync(entity, USharedParent{entity});
    EXPECT_FALSE(HasComponent<UVersion>(entity));

    Update();
    EXPECT_EQ(GetComponentData<UVersion>(entity).Version, 1);
    EXPECT_EQ(GetSharedComponentData<USharedParent>(entity).Parent, entity);

    Destroy(entity);
    EXPECT_TRUE(IsExist(entity));
    Update();
    // The entity is gone by now, so the write is ignored and reading gives a default value with
    // version 0.
    SetOrAddComponentData(entity, UVersion{3});
    EXPECT_EQ(GetComponentData<UVersion>(entity).Version, 0);
}

TEST_F(EcsTest, NothingOfAnEndedWorldReachesTheNext)
{
    const Entity old = Create<UVersion>();
    SetVersion(old, 5);
    InitWorld("next");
    const Entity namesake = Create<UVersion>();
    // The test proves something only if the new entity equals the old one, since otherwise the
    // pending write of 5 could not reach it anyway.
    ASSERT_EQ(namesake, old);
    Update();
    EXPECT_EQ(GetComponentData<UVersion>(namesake).Version, 0);

    Release();
    EXPECT_FALSE(IsExist(namesake));
    // With no world left, these calls must do nothing and not fail.
    SetAlwaysUpdateVersion(namesake, true);
    Update();
    Step();
}

TEST_F(EcsTest, OnlyTaggedEntitiesAreStampedEveryFrame)
{
    const Entity tagged = Create<UVersion>();
    const Entity untagged = Create<UVersion, UAlwaysUpdateVersion>();
    SetAlwaysUpdateVersion(tagged, true);
    SetAlwaysUpdateVersion(untagged, false);
    Step(3);
    EXPECT_EQ(GetComponentData<UVersion>(tagged).Version, Time::FrameCount());
    EXPECT_EQ(GetComponentData<UVersion>(untagged).Version, 0);
}

TEST(EcsUtils, AParentScalesItsChildAfterTurningIt)
{
    const UTransform parent({10, 0, 0}, FromEuler({0, 90, 0}), {2, 3, 4});
    Matrix4x4 matrix = GetFloat4x4(UTransform({0, 0, 1}), parent);
    // The child's offset (0, 0, 1) is turned to (1, 0, 0) and then scaled by the parent's x of 2,
    // giving 10 + 2 = 12. Scaling first would use z and give 14.
    EXPECT_THAT(Position(matrix), IsNear(Vector3(12, 0, 0)));
    EXPECT_THAT(Vector3(matrix[2]), IsNear(Vector3(4, 0, 0)));
    EXPECT_FALSE(IsNaN(matrix));
    // This entry lies outside the three components read above, so the check has to cover the whole
    // matrix.
    matrix[2][3] = NAN;
    EXPECT_TRUE(IsNaN(matrix));
}

TEST(FrustumPlanes, ATouchingSphereIsPartlyInAndATouchingBoxIsOut)
{
    using enum FrustumPlanes::InsideResult;
    // A plane's value is the dot product of its normal and the point, plus w. These two keep x
    // between 0 and 10.
    const Vector4 planes[] = {{1, 0, 0, 0}, {-1, 0, 0, 10}};
    const FrustumPlanes slab{planes};
    for (const auto& [x, sphere, box] :
         {std::tuple(-2, Out, Out), {-1, Partial, Out}, {9, Partial, Partial}, {5, In, In}})
    {
        EXPECT_EQ(slab.Inside(Vector3(x, 0, 0), 1), sphere) << x;
        EXPECT_EQ(slab.Inside(Vector3(x, 0, 0), Vector3(1)), box) << x;
    }
    // With no planes nothing can be outside.
    EXPECT_EQ(FrustumPlanes().Inside(Vector3(0), 1), In);
}

TEST(NativeCounters, HandOutEverySlotOnce)
{
    NativeCounter counter;
    NativeMultiCounter claims(1000);
    Jobs::ParallelFor(1000, 1, [next = counter.ToConcurrent(), slots = claims.ToConcurrent()](int, int) {
        // The concurrent Increment returns the new count, so subtracting 1 gives slots 0 to 999. A
        // slot handed out twice would return 2.
        EXPECT_EQ(slots.Increment(next.Increment() - 1), 1);
    });
    // Called on the counter itself, Increment returns the count before the addition, unlike the
    // concurrent form.
    EXPECT_EQ(counter.Increment(), 1000);
    EXPECT_EQ(counter.Count(), 1001);

    counter.Dispose();
    claims.Dispose();
    EXPECT_THROW(counter.Increment(), NullReferenceException);
    EXPECT_THROW(claims.Increment(0), ArgumentOutOfRangeException);
}

TEST(NativeQueueEx, NeverHandsOutAnIndexTwiceWhileThreadsTakeAndReturnThem)
{
    NativeQueueEx free(3);
    free.CreateIndics();
    NativeMultiCounter holders(3);
    std::ignore = StartThreads(6, [pool = free.ToConcurrent(), held = holders.ToConcurrent()](int) {
        for (int round = 0; round < 2000; ++round)
        {
            // Six threads share three indices, so the queue is often empty and then gives a
            // negative number.
            if (const int index = pool.Dequeue(); index >= 0)
            {
                ASSERT_EQ(held.Increment(index), 1);
                // The hold must be released before the index goes back, or the next taker could
                // see a count of 2.
                held.Decrement(index);
                pool.Enqueue(index);
            }
        }
    });
    // All three indices are back, so the queue is full. The value 7 itself is fine, as the next
    // queue shows.
    EXPECT_THROW(free.ToConcurrent().Enqueue(7), ArgumentOutOfRangeException);

    NativeQueueEx larger(4);
    larger.ToConcurrent().Enqueue(7);
    // CopyFrom appends: one entry plus three fills the capacity of four, and a second copy no
    // longer fits.
    larger.CopyFrom(free);
    EXPECT_THAT(std::vector(larger.GetPtr(), larger.GetPtr() + larger.Count()), UnorderedElementsAre(7, 0, 1, 2));
    EXPECT_THROW(larger.CopyFrom(free), ArgumentOutOfRangeException);
}

TEST(NativeArray2D, IsStoredColumnByColumn)
{
    const NativeArray2D<boolean> array(3, 2);
    array(1, 0) = 5;
    // Element (1, 0) lands at 1 * 2 + 0 = 2.
    EXPECT_THAT(array.ToArray(), ElementsAre(false, false, true, false, false, false));
    // Each index is checked on its own, since the flat position 2 would exist.
    EXPECT_THROW(std::ignore = array(0, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(NativeArray2D<int>(-1, -1), ArgumentOutOfRangeException);
}

// The latch keeps the first job running until the test opens it, so the refusal of a second run
// does not depend on timing.
TEST_F(EcsTest, AJobHandlerRunsOneJobAtATime)
{
    struct Handler : NativeJobHandler
    {
        JobHandle Execude() override
        {
            return JobHandle::Schedule([this] { Gate.wait(); });
        }
        void OnCompleted() override { ++Completions; }

        std::latch Gate{1};
        int Completions = 0;
    } handler;

    EXPECT_TRUE(handler.RunJob());
    EXPECT_FALSE(handler.RunJob());
    EXPECT_TRUE(handler.IsWaitingJob());

    handler.Gate.count_down();
    handler.CurrentJobHandle().Complete();
    EXPECT_TRUE(handler.RunJob());
    EXPECT_EQ(handler.Completions, 1);
    // The job uses the handler through its captured pointer, so it has to finish before the
    // handler goes out of scope.
    handler.CurrentJobHandle().Complete();
}

} // namespace
