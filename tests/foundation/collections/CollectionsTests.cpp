/*
 * Pins down the exact behaviour of the collection classes, including cases that callers might not
 * expect. Counts after a double release, the order after a removal, and changes made during a walk
 * are compared with fixed values. The object pool needs the engine fixture for its error log; the
 * other tests run without a runtime.
 */
#include "foundation/collections/BindableProperty.h"
#include "foundation/collections/DisposeObject.h"
#include "foundation/collections/IndexedSet.h"
#include "foundation/collections/MultiDictionary.h"
#include "foundation/collections/MultiHashCode.h"
#include "foundation/collections/ObjectPool.h"
#include "tests/support/EngineTest.h"

namespace
{

using namespace Engine;
using namespace TqGame::Collections;
using namespace Testing;
using ObjectPoolTest = EngineTest;

TEST_F(ObjectPoolTest, ReusesObjectsAndSurvivesADoubleRelease)
{
    // Taking an object appends g and releasing it appends r, so its text records its history.
    ObjectPool<std::string> pool([] { return std::make_shared<std::string>(); }, [](const auto& item) { *item += 'g'; },
                                 [](const auto& item) { *item += 'r'; });
    const auto item = pool.Get();
    pool.Release(item);
    pool.Release(item);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Internal error. Trying to destroy object that is already released to pool."));
    // The second release is logged but still carried out, so one object lies in the pool twice.
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), item);
    EXPECT_EQ(*item, "grrg");
    EXPECT_EQ(pool.CountAll(), 1);

    pool.Clear();
    // Clear() has reset the counts, so this object is inactive without having been counted as
    // made: 0 minus 1 gives -1.
    pool.Release(item);
    EXPECT_EQ(pool.CountActive(), -1);
}

// Goes from each letter to its index and back, so the result is wrong if the order and the index
// lookup disagree.
std::string Letters(const IndexedSet<char>& set)
{
    std::string letters;
    for (const char letter : set)
        letters += set[set.IndexOf(letter)];
    return letters;
}

TEST(IndexedSet, FillsAGapWithTheLastElement)
{
    IndexedSet<char> set;
    for (const char letter : std::string_view("abcde"))
        set.Add(letter);
    // The last letter, e, moves into the gap at index 1 instead of shifting c and d.
    set.Remove('b');
    EXPECT_EQ(Letters(set), "aecd");
    set.Set(0, 'z');
    set.Sort([](char a, char b) { return a - b; });
    EXPECT_EQ(Letters(set), "cdez");
    // Removing c from "cdez" brings z to the front, so the letter moved in must be tested as well;
    // removing z then brings e there.
    set.RemoveAll([](char letter) { return letter == 'c' || letter == 'z'; });
    EXPECT_EQ(Letters(set), "ed");

    EXPECT_THROW(set.Add('e'), ArgumentException);
    EXPECT_THROW(set.Set(0, 'd'), ArgumentException);
    EXPECT_THROW(set.RemoveAt(2), ArgumentOutOfRangeException);
    EXPECT_THROW(set.Insert(0, 'q'), NotSupportedException);
    // None of the refused calls may have changed the set.
    EXPECT_EQ(Letters(set), "ed");
    EXPECT_THROW(for (const char letter : set) set.Remove(letter), InvalidOperationException);
}

TEST(MultiDictionary, ReadsAKeysValuesInOrderEvenWhileItIsRemoved)
{
    MultiDictionary<char, int> map;
    for (const int value : {1, 2, 1})
        map.Add('k', value);

    std::vector<int> values;
    MultiDictionary<char, int>::Node node;
    int item = 0;
    // The key goes in the first round, yet the node still leads through the remaining values.
    for (bool more = map.TryGetFirstValue('k', item, node); more; more = map.TryGetNextValue(item, node))
    {
        values.push_back(item);
        map.Remove('k');
    }
    EXPECT_THAT(values, ElementsAre(1, 2, 1));
    // A failed lookup also clears the node and the item left from the walk.
    EXPECT_FALSE(map.TryGetFirstValue('k', item, node) || node || item != 0);
}

TEST(MultiHashCode, IsTheStartOfTheMd5OfTheHashCodes)
{
    const auto code = MultiHashCode::Create(1, 2);
    // The constant is above INT32_MAX, so the cast makes it the negative number that a signed hash
    // code holds.
    EXPECT_EQ(code->GetHashCode(), static_cast<std::int32_t>(0xbbe2044f));
    EXPECT_EQ(MultiHashCode::Create()->GetHashCode(), static_cast<std::int32_t>(0xd98c1dd4));
    EXPECT_TRUE(code->Equals(MultiHashCode::Create(1, 2)));
    EXPECT_THROW(std::ignore = MultiHashCode::Create("a", std::shared_ptr<int>()), NullReferenceException);
}

TEST(BindableProperty, ReportsOnlyRealChangesAfterStoringThem)
{
    BindableProperty<int> property;
    std::vector<int> seen;
    // The third number is read back inside the callback, which shows that the new value is stored
    // before the report.
    property.OnValueChanged = [&](int old, int now) { seen.insert(seen.end(), {old, now, property.Value()}); };
    // The 0 equals the starting value and the second 4 repeats the first, so only one change is
    // reported.
    for (const int value : {0, 4, 4})
        property.SetValue(value);
    EXPECT_THAT(seen, ElementsAre(0, 4, 4));
}

TEST(DisposeObject, CountsAsNullOnceDisposed)
{
    struct Thing : DisposeObject
    {
        using DisposeObject::DisposeInternal;
    };
    Thing a;
    Thing b;
    EXPECT_TRUE(a && a == a && a != b && a != nullptr);
    a.DisposeInternal();
    EXPECT_TRUE(!a && a == nullptr && a != b);
    b.DisposeInternal();
    // Two different objects compare equal once both are disposed, as each counts as null.
    EXPECT_TRUE(a == b);
}

} // namespace
