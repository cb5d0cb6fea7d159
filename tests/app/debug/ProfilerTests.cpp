/*
 * Checks how the profiler words sizes, orders its records and marks duplicates. A memory page gets
 * its samples either from SetSamples, with made-up data whose order and totals can be worked out
 * by hand, or from TakeSample, which collects the live objects that the page's Matches accepts.
 * The last test compares samples taken before and after it makes textures of its own.
 */
#include "app/debug/DebuggerProfiler.h"
#include "engine/graphics/Texture.h"
#include "tests/support/EngineTest.h"

namespace Testing
{
namespace
{

using namespace Engine;
using namespace TqGame::AOT::Debugger;
using Profiler = DebuggerProfiler;

// Supplies the filter that decides which live objects the page samples. The cast also accepts
// classes derived from Texture.
class TextureList final : public Profiler::MemoryListItem
{
public:
    TextureList() : MemoryListItem("Texture") {}

protected:
    bool Matches(const Object& object) const override { return dynamic_cast<const Texture*>(&object) != nullptr; }
};

TEST(DebuggerProfiler, NamesSizesInTheLargestUnitBelowThem)
{
    // The values sit on the edges: 1023 is still bytes and 1024 is the first KB. There is no unit
    // above TB, so 1 << 50 gives 1024.00 TB. The ll suffix matters where the shift or the product
    // by 3 would overflow an int.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 Bytes"},         {1023, "1023 Bytes"},        {1024, "1.00 KB"},
        {1536, "1.50 KB"},      {1 << 20, "1.00 MB"},        {(1ll << 30) * 3 / 2, "1.50 GB"},
        {1ll << 40, "1.00 TB"}, {(1ll << 50), "1024.00 TB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(Profiler::GetSizeString(size), text) << size;
}

TEST(DebuggerProfiler, OrdersRecordsBySizeThenCountThenName)
{
    // Each field decides one place. Texture leads with 500, the largest size first; of the three
    // at 100, Mesh comes last because the smaller count goes first; Font and Material tie on count
    // as well and fall back to the name.
    std::vector<Profiler::MemorySummaryItem::Record> records = {
        {"Mesh", 3, 100}, {"Texture", 1, 500}, {"Material", 2, 100}, {"Font", 2, 100}};
    std::ranges::sort(records, Profiler::MemorySummaryItem::RecordComparer);
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Texture", "Font", "Material", "Mesh"}));
}

TEST(DebuggerProfiler, MarksEveryRepeatButTheFirst)
{
    TextureList page;
    // The rows are expected by size downwards, then type, then name, which puts equal samples side
    // by side. Three are the same Wall texture, so two are repeats worth 2 * 4096 = 8192; the Wall
    // of type RenderTarget is no repeat.
    page.SetSamples({{"Wall", "Texture", 4096},
                     {"Grass", "Texture", 4096},
                     {"Wall", "Texture", 4096},
                     {"Wall", "Texture", 4096},
                     {"Wall", "RenderTarget", 4096},
                     {"Sky", "Texture", 8192}});
    std::vector<std::pair<std::string, bool>> rows;
    for (const auto& sample : page.Samples())
        rows.emplace_back(sample.Name + "/" + sample.Type, sample.Highlight);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, bool>>{{"Sky/Texture", false},
                                                               {"Wall/RenderTarget", false},
                                                               {"Grass/Texture", false},
                                                               {"Wall/Texture", false},
                                                               {"Wall/Texture", true},
                                                               {"Wall/Texture", true}}));
    EXPECT_EQ(page.DuplicateCount(), 2);
    EXPECT_EQ(page.DuplicateSize(), 8192);
    EXPECT_EQ(page.SampleSize(), 4096 * 5 + 8192);
}

class ProfilerTest : public EngineTest
{
};

TEST_F(ProfilerTest, SamplesTheLoadedObjectsOfItsClass)
{
    TextureList page;
    // The engine may have textures of its own loaded, so the test compares with this first count.
    page.TakeSample();
    const std::size_t before = page.Samples().size();
    // Holding the textures here keeps them alive until the samples are taken.
    std::vector<std::shared_ptr<Texture>> twins;
    for (int i = 0; i < 3; ++i)
    {
        twins.push_back(std::make_shared<Texture>(Int2(16, 16)));
        twins.back()->SetName("Twin");
    }
    page.TakeSample();
    EXPECT_EQ(page.Samples().size(), before + 3);
    // Same name, type and size make the three twins duplicates: the first stays plain and two are
    // marked. The exact 2 relies on no repeats among the textures loaded before.
    EXPECT_EQ(page.DuplicateCount(), 2);
    EXPECT_EQ(std::ranges::count_if(page.Samples(), [](const auto& s) { return s.Highlight; }), 2);

    Profiler::MemorySummaryItem summary;
    summary.TakeSample();
    const auto& records = summary.Records();
    const auto textures = std::ranges::find(records, "Texture", &Profiler::MemorySummaryItem::Record::Name);
    ASSERT_NE(textures, records.end());
    // A lower bound, since textures besides the twins may be counted too.
    EXPECT_GE(textures->Count, 3);
    EXPECT_TRUE(std::ranges::is_sorted(records, Profiler::MemorySummaryItem::RecordComparer));
}

} // namespace
} // namespace Testing
