/*
 * Tests object pools and a linked list whose nodes are pooled items. A plain pool gets items back
 * by an explicit call, whereas the limited one keeps track of items in use and reclaims those
 * marked as recyclable. The item type records its hook calls and carries a rank and a letter,
 * through which the tests see reuse, sharing between threads and list order.
 */
#include "foundation/pool/ConcurrentLinkedList.h"
#include "foundation/pool/LimitConcurrentPool.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Threads.h"

namespace
{

using namespace TqGame::TqTask;
using namespace Testing;
using PoolTest = EngineTest;

struct Item : ConcurrentPooledLinkedListNode<Item>
{
    using ConcurrentPoolItem::SetRecyclable;

    void OnCreate() override { Hooks += 'c'; }
    void OnPut() override { Hooks += 'p'; }
    std::int32_t Priority() const override { return Rank; }

    std::string Hooks;
    std::int32_t Rank = 0;
    char Letter = 0;
};

TEST_F(PoolTest, CallsTheHooksAndReusesItems)
{
    ConcurrentPool<Item> pool(3);
    EXPECT_EQ(pool.Count(), 3);
    const auto item = pool.Get();
    EXPECT_TRUE(pool.Put(item));
    EXPECT_FALSE(pool.Put(nullptr));
    // The item just returned comes out before the two others waiting, and is not created anew, so
    // its hooks read "cp".
    EXPECT_EQ(pool.Get(), item);
    EXPECT_EQ(item->Hooks, "cp");

    ConcurrentPool<Item> broken([] { return std::shared_ptr<Item>(); });
    EXPECT_THROW(std::ignore = broken.Get(), Engine::NullReferenceException);
}

TEST_F(PoolTest, ALimitedPoolReclaimsAtItsCapacityAndOtherwiseGrows)
{
    // 2 is below the minimum and 0 is refused; each logs an error, and the capacity is 4.
    LimitConcurrentPool<Item> pool(2);
    pool.SetCapacity(0);
    EXPECT_THAT(TakeErrors(), ElementsAre("容量需要大于 4 !", "不能将容量设置为 0 ！"));

    const std::vector items = {pool.Get(), pool.Get(), pool.Get(), pool.Get()};
    // The fifth request takes this item back instead of growing. Its mark must be gone afterwards,
    // as the sixth request finds nothing to reclaim and raises the capacity to 5.
    items[2]->SetRecyclable(true);
    EXPECT_EQ(pool.Get(), items[2]);
    EXPECT_EQ(pool.Capacity(), 4);
    EXPECT_THAT(items, Not(Contains(pool.Get())));
    EXPECT_EQ(pool.Capacity(), 5);
    EXPECT_EQ(pool.UsingCount(), 5);
}

TEST_F(PoolTest, NoItemIsEverWithTwoOfFourThreads)
{
    LimitConcurrentPool<Item> limited(8);
    std::atomic<int> clashes = 0;
    std::ignore = StartThreads(4, [&](int thread) {
        for (int round = 0; round < 2000; ++round)
        {
            const auto plain = Item::Get();
            const auto reclaimed = limited.Get();
            // Each thread signs its items, yields and looks again; another number would mean that
            // two threads hold the same item.
            plain->Rank = reclaimed->Rank = thread;
            std::this_thread::yield();
            clashes += plain->Rank != thread || reclaimed->Rank != thread;
            plain->Release();
            reclaimed->SetRecyclable(true);
        }
    });
    limited.Recycle();
    EXPECT_EQ(clashes, 0);
    EXPECT_EQ(limited.UsingCount(), 0);
    // Each thread holds one plain item at a time, so four are enough.
    EXPECT_LE(Item::Count(), 4);
}

TEST_F(PoolTest, TheListKeepsPriorityOrderEvenAtTheExtremes)
{
    ConcurrentLinkedList<Item> sorted;
    ConcurrentLinkedList<Item> unsorted(false);
    const auto letters = [](const auto& list) {
        std::string text;
        for (const auto& item : list)
            text += item->Letter;
        return text;
    };
    for (auto* list : {&sorted, &unsorted})
    {
        char letter = 'a';
        for (const std::int32_t rank : {5, INT32_MAX, 1, 5, INT32_MIN})
        {
            const auto item = Item::Get();
            item->Rank = rank;
            item->Letter = letter++;
            list->Add(item);
        }
    }
    // Equal ranks keep their order of adding, a before d. The extreme ranks would break a
    // comparison by subtraction, which overflows.
    EXPECT_EQ(letters(sorted), "ecadb");

    const auto foreign = *sorted.begin();
    // An item can be in one list only: adding it here logs an error and leaves it where it was.
    unsorted.Add(foreign);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("already in a list")));
    EXPECT_THROW(unsorted.Remove(foreign), Engine::InvalidOperationException);

    std::string removed;
    // The letters a, c and e have odd codes (97, 99, 101), so the walk removes these and keeps b
    // and d.
    unsorted.Foreach([](const Item& item) { return item.Letter % 2 == 1; },
                     [&](const auto& item) { removed += item->Letter; });
    EXPECT_EQ(removed + '|' + letters(unsorted), "ace|bd");
}

} // namespace
