/*
 * Runs GPU buffers, compute kernels, read back and radix sorts on a device and compares what comes
 * back with values worked out on the CPU. Calls given a CommandBuffer are recorded and take effect
 * at Execute, while the same calls without one act at once. The kernel tests share one small
 * in-memory shader that either counts its threads or echoes its parameters. The sort tests use a
 * pair's starting place as payload, so that a swap of equal keys shows.
 */
#include "crowd/gpu/ComputeUtils.h"
#include "crowd/sort/RadixSort.h"
#include "engine/graphics/GraphicsDevice.h"
#include "tests/support/EngineTest.h"

#include <random>

namespace
{

using namespace Engine;
using namespace Testing;
using namespace Stanlo::Core::GPU;
using namespace Stanlo::Core::Sort;
using ComputeUtils::ToArray;
using Words = std::vector<std::uint32_t>;

struct GpuTest : EngineTest
{
    GpuTest() : EngineTest(Display::Offscreen, {16, 16}) {}

    static Words Read(const OwnedBuffer<std::uint32_t>& buffer) { return ToArray<std::uint32_t>(buffer.GetBuffer()); }

    CommandBuffer Commands;
};

// The kernel's name doubles as the macro that picks its branch, and the three numbers are its
// threads per group. Collect adds one to Results_Counter for each thread, so the counter tells how
// many ran; Echo copies one value from each kind of parameter into results.
constexpr const char* k_TestShader = R"(
#pragma kernel Collect 4 1 1
#pragma kernel Echo 1 1 1
layout(std430, binding = 0) buffer Results { uint results[]; };
#ifdef Collect
layout(std430, binding = 1) buffer Results_Counter { uint count; };
void main() { results[atomicAdd(count, 1u)] = 7u; }
#else
layout(std140, binding = 1) uniform Constants { uint first, second; };
uniform bool Flag;
uniform vec4 Vector;
uniform int Ints[3];
uniform mat4 Matrices[2];
void main()
{
    uint echoed[] = uint[](second, uint(Flag), uint(dot(Vector, vec4(1))), uint(Ints[2]), uint(Matrices[1][3].w));
    for (int i = 0; i < 5; ++i)
        results[i] = echoed[i];
}
#endif
)";

// The name comes in as the address of a constant because a string literal can't be a template
// argument.
template <const char* const* Name>
struct TestKernel : KernelBase<TestKernel<Name>>
{
    TestKernel() : KernelBase<TestKernel>(*Name) {}
    ShaderHandle LoadShader() const override { return std::make_shared<ComputeShader>(k_TestShader); }

    ShaderParam_Buffer<std::uint32_t> Results{*this, "Results"};
};

constexpr const char* k_Collect = "Collect";
constexpr const char* k_Echo = "Echo";
constexpr const char* k_Misspelt = "Colect";

TEST_F(GpuTest, BuffersStartWithTheContentOfTheirKind)
{
    // With no content given, argument and raw buffers start at one and a DeviceBuffer at zero. The
    // 9 is a fill value; the bool asks for a hidden counter and leaves the elements alone.
    EXPECT_THAT(Read(IndirectArgBuffer(3)), ElementsAre(1, 1, 1));
    EXPECT_THAT(Read(RawBuffer(2)), ElementsAre(1, 1));
    EXPECT_THAT(Read(DeviceBuffer<std::uint32_t>(2, "", false)), ElementsAre(0, 0));
    EXPECT_THAT(Read(DeviceBuffer<std::uint32_t>(2, "", 9, true)), ElementsAre(9, 9));
    EXPECT_THAT(Read(StructuredBuffer<std::uint32_t>(Words{4, 5}, "")), ElementsAre(4, 5));
    EXPECT_THAT(ToArray<DrawCommand>(DrawArgBuffer(2, "").GetBuffer()), Each(DrawCommand{.InstanceCount = 1}));
    EXPECT_THROW(RawBuffer(-1), ArgumentOutOfRangeException);
}

TEST_F(GpuTest, AWrapperReleasesWhatItAdoptedAndAViewNothing)
{
    const std::size_t before = GlObject::LiveCount();
    const BufferHandle adopted = ComputeUtils::ToComputeBuffer<std::uint32_t>(Words{1}, 4, BufferRole::Index);
    IndexBuffer<std::uint32_t> owner(adopted, "indices");
    // The view is a temporary that ends with this statement; had it released the buffer, the next
    // read would fail.
    std::ignore = ProxyBuffer<std::uint32_t>(adopted);
    EXPECT_THAT(Read(owner), ElementsAre(1));
    EXPECT_THROW(owner.SetData(Words{1, 2}), ArgumentOutOfRangeException);

    owner.Dispose();
    // A second Dispose must do nothing. The count is back at its start although adopted still
    // holds the handle, so the device object goes with Dispose and not with the last reference.
    owner.Dispose();
    EXPECT_EQ(GlObject::LiveCount(), before);
    EXPECT_THROW(owner.SetData(Words{1}), ObjectDisposedException);
}

TEST_F(GpuTest, AWriteWindowChangesOnlyItsRangeAndLocksTheBuffer)
{
    DynamicBuffer<std::uint32_t> buffer(4, "", true, 5);
    std::ranges::fill(buffer.BeginWrite(1, 2), 8);
    EXPECT_THROW(std::ignore = buffer.BeginWrite(0, 1), InvalidOperationException);
    buffer.EndWrite(2);
    EXPECT_THAT(Read(buffer), ElementsAre(5, 8, 8, 5));
    EXPECT_THROW(buffer.EndWrite(1), InvalidOperationException);
}

TEST_F(GpuTest, AHiddenCounterFollowsEachKindOfDispatchIntoDrawArguments)
{
    const auto kernel = TestKernel<&k_Collect>::Create();
    AppendBuffer<std::uint32_t> results(64, "results");
    const DrawArgBuffer draws(3, "draws");
    const IndirectArgBuffer groups(Words{9, 9, 9, 2, 1, 1});

    kernel->Results.Assign(Commands, results.AsProxyBuffer());
    // Dispatch takes threads and rounds up to whole groups of 4: 9 threads make 3 groups and count
    // to 12. Dispatch_G takes groups: 5 make 20 threads, plus the 1 set beforehand gives 21. The
    // indirect form reads the second triple, 2 groups, and counts to 8 after the reset.
    kernel->Dispatch(Commands, {9, 1, 1});
    // A draw command is five words with its instance count at word 1, hence the offsets 1, 6 and
    // 11. Three commands fill words 0 to 14, so 15 below is out of range.
    results.CopyCounterValue(Commands, draws, 1);
    results.SetBufferCounterValue(Commands, 1);
    kernel->Dispatch_G(Commands, {5, 1, 1});
    results.CopyCounterValue(Commands, draws, 6);
    results.ResetCounter(Commands);
    kernel->DispatchIndirect(Commands, groups, 1);
    results.CopyCounterValue(Commands, draws, 11);
    EXPECT_THAT(Read(results), Each(0u)) << "Recording runs nothing.";

    Commands.Execute();
    const std::vector<DrawCommand> commands = ToArray<DrawCommand>(draws.GetBuffer());
    EXPECT_THAT((Words{commands[0].InstanceCount, commands[1].InstanceCount, commands[2].InstanceCount}),
                ElementsAre(12, 21, 8));
    EXPECT_THROW(results.CopyCounterValue(draws, 15), ArgumentOutOfRangeException);
    EXPECT_THROW(kernel->DispatchIndirect(groups, 2), ArgumentOutOfRangeException);
}

TEST_F(GpuTest, EachKindOfParameterReachesTheKernel)
{
    const auto kernel = TestKernel<&k_Echo>::Create();
    EXPECT_THAT([&] { kernel->Dispatch(Int3(1)); }, ThrowsWith<InvalidOperationException>("Results"));

    const RawBuffer results(5);
    const ConstantBuffer<SortData> constants(SortData{3, 4}, "constants");
    ShaderParam_BytesBuffer(*kernel, "Results").Assign(results);
    ShaderParam_ContantBuffer<SortData>(*kernel, "Constants").Assign(constants);
    ShaderParam_Bool(*kernel, "Flag").Assign(Commands, true);
    ShaderParam_Vec3f(*kernel, "Vector").Assign({1, 2, 3});
    ShaderParam_Ints(*kernel, "Ints").Assign(Commands, std::vector{1, 2, 30, 40});
    ShaderParam_Matrices(*kernel, "Matrices").Assign(std::vector{Matrix4x4(1), Matrix4x4(8)});
    kernel->Dispatch(Commands, Int3(1));
    Commands.Execute();

    // In order: second of {3, 4}; true as 1; 1 + 2 + 3 with w at 0; the third integer, with the
    // surplus 40 dropped; and the last diagonal element of the matrix made from 8.
    EXPECT_THAT(Read(results), ElementsAre(4, 1, 6, 30, 8));
    EXPECT_THROW(ShaderParam_Int().Assign(1), NullReferenceException);
}

TEST_F(GpuTest, AMissingKernelIsLoggedAndDispatchesNothingAndAMissingShaderGivesNoKernel)
{
    const auto kernel = TestKernel<&k_Misspelt>::Create();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Colect")));
    const AppendBuffer<std::uint32_t> results(4, "");
    kernel->Results.Assign(results);
    // The kernel object exists despite the failed lookup, so the dispatch forms have to pass over
    // it quietly.
    kernel->Dispatch(Int3(1));
    kernel->Dispatch_G(Int3(1));
    kernel->DispatchIndirect(IndirectArgBuffer(3), 0);
    EXPECT_THAT(Read(results), Each(0u));

    struct Homeless : KernelBase<Homeless>
    {
        Homeless() : KernelBase("Collect", "no/such/shader") {}
    };
    EXPECT_EQ(Homeless::Create(), nullptr);
}

TEST_F(GpuTest, AnAsyncCounterLagsByOneReadBackAndMayEndDuringIt)
{
    DeviceBuffer<std::uint32_t> source(1, "", true);
    auto counter = std::make_unique<ASyncCounter>(2);
    source.SetBufferCounterValue(6);
    source.CopyToCounterBuffer(*counter, 1);
    counter->Update();
    source.ResetCounterValue();
    source.CopyToCounterBuffer(*counter, 1);
    counter->Update();
    EXPECT_EQ(counter->GetCount(0), 0u);

    GraphicsDevice::Current().Finish();
    Step();
    // Slot 0 was never copied to and comes back as 1. Slot 1 shows 6, its value at the first
    // Update, and not the 0 copied in later.
    EXPECT_EQ(counter->GetCount(0), 1u);
    EXPECT_EQ(counter->GetCount(1), 6u);
    EXPECT_THROW(counter->SetCount(2, 0), ArgumentOutOfRangeException);

    // The counter dies with a read back under way. The steps let that read back finish, and it
    // must not touch the freed object.
    counter->Update();
    counter.reset();
    Step(2);
}

TEST_F(GpuTest, ReadsARangeBackAndLogsTwelveElementsToALine)
{
    Words numbers(14);
    std::iota(numbers.begin(), numbers.end(), 0);
    const RawBuffer buffer(numbers);
    Words read;
    AsyncReadbak<std::uint32_t>::Request(buffer, 10, 3,
                                         [&](const Readback& done) { read = done.GetData<std::uint32_t>(); });
    StepUntil([&] { return !read.empty(); });
    EXPECT_THAT(read, ElementsAre(10, 11, 12));
    EXPECT_THROW(AsyncReadbak<std::uint32_t>::Request(buffer, -1, 1, {}), ArgumentOutOfRangeException);

    // A line's label is the index after its last element: 12 for 0 to 11, then 14 for the
    // remaining two.
    ComputeUtils::LogLargeBuffer<std::uint32_t>(buffer.GetBuffer());
    ComputeUtils::LogBuffer<std::uint32_t>(RawBuffer(1).GetBuffer());
    EXPECT_THAT(Logged(),
                ElementsAre("from i:12 values:|0|1|2|3|4|5|6|7|8|9|10|11", "from i:14 values:|12|13", "i:0 val:1"));
}

/// Keys that use all 32 bits and often repeat, each with its place as the payload.
std::vector<SortData> RandomPairs(std::uint32_t count)
{
    // Seeding with the count makes a failure repeatable. At most count / 3 + 2 different keys
    // occur, about three pairs to a key. The odd factor, wrapping at 32 bits, spreads them over
    // the whole range without merging two keys.
    std::minstd_rand random(count);
    std::vector<SortData> pairs;
    for (std::uint32_t i = 0; i < count; ++i)
        pairs.push_back({static_cast<std::uint32_t>(random() % (count / 3 + 2)) * 2654435761u, i});
    return pairs;
}

std::vector<SortData> Sorted(std::vector<SortData> pairs, std::size_t count)
{
    // Pairs from count on keep their places, which is what the device sort is held to as well.
    std::stable_sort(pairs.data(), pairs.data() + count, [](SortData a, SortData b) { return a.KeyVale < b.KeyVale; });
    return pairs;
}

struct RadixSortTest : GpuTest, testing::WithParamInterface<std::uint32_t>
{
};

// Around one block, one run of 512 groups, and a device's 1024 groups.
INSTANTIATE_TEST_SUITE_P(Sizes, RadixSortTest, testing::Values(0, 1, 511, 512, 513, 5000, 262'145, 524'288, 600'000));

TEST_P(RadixSortTest, AgreesWithAStableSortInAllFourFormsAndLeavesTheRestAlone)
{
    const std::uint32_t count = GetParam();
    const std::vector<SortData> input = RandomPairs(count + 7);
    const std::vector<SortData> expected = Sorted(input, count);
    const auto column = [](const std::vector<SortData>& pairs, std::uint32_t SortData::* member) {
        Words words(pairs.size());
        std::ranges::transform(pairs, words.begin(), member);
        return words;
    };
    const RadixSort sortKeys(count);
    const RadixSortV2 sortPairs(count + 7);
    const IndirectArgBuffer counter(Words{count});

    // The count comes once from the CPU and once from a buffer; with two sorters that makes the
    // four forms.
    for (const KeyCount keyCount : {KeyCount(count), KeyCount(counter)})
    {
        const RawBuffer keys(column(input, &SortData::KeyVale));
        const RawBuffer payloads(column(input, &SortData::CustomData));
        const DeviceBuffer<SortData> pairs(input, "pairs", false);
        Commands.Clear();
        sortKeys.Sort(Commands, keys, payloads, keyCount);
        sortPairs.Sort(Commands, pairs, keyCount);
        Commands.Execute();

        EXPECT_TRUE(Read(keys) == column(expected, &SortData::KeyVale));
        EXPECT_TRUE(Read(payloads) == column(expected, &SortData::CustomData));
        EXPECT_TRUE(ToArray<SortData>(pairs.GetBuffer()) == expected);
    }
}

TEST_F(GpuTest, SortsInOneCommandBufferKeepTheirOwnCountsAndStayInBounds)
{
    const std::vector<SortData> input = RandomPairs(1500);
    const DeviceBuffer<SortData> first(input, "", false), second(input, "", false), third(input, "", false);
    const std::vector<SortData> few(input.begin(), input.begin() + 100);
    const DeviceBuffer<SortData> small(few, "", false);
    const IndirectArgBuffer tooMany(Words{0xFFFFFFFF});
    const RadixSortV2 sort(1000);
    // A count known on the CPU is refused when it exceeds the sorter's 1000 or the buffer's 100
    // elements. One read from a buffer is clamped to the smaller of the two instead: 1000 for
    // third and 100 for small.
    EXPECT_THROW(sort.Sort(Commands, first, 1001), ArgumentOutOfRangeException);
    EXPECT_THROW(sort.Sort(Commands, small, 101), ArgumentOutOfRangeException);

    // These four are recorded before the first one runs, so a count kept in shared state would be
    // overwritten by the last.
    sort.Sort(Commands, first, 900);
    sort.Sort(Commands, second, 20);
    sort.Sort(Commands, third, tooMany);
    sort.Sort(Commands, small, tooMany);
    Commands.Execute();
    EXPECT_TRUE(ToArray<SortData>(first.GetBuffer()) == Sorted(input, 900));
    EXPECT_TRUE(ToArray<SortData>(second.GetBuffer()) == Sorted(input, 20));
    EXPECT_TRUE(ToArray<SortData>(third.GetBuffer()) == Sorted(input, 1000));
    EXPECT_TRUE(ToArray<SortData>(small.GetBuffer()) == Sorted(few, 100));
}

TEST(RadixSortParams, ShareTheBlocksOutAmongAtMostTheDevicesGroups)
{
    // 1000 keys fill 2 blocks of 512, one for each of 2 groups. 600,000 keys need 1172 blocks: 256
    // groups take 4 each and 148 of them one more, while 1024 groups take 1 each with the same 148
    // left over. Those 1024 groups make two runs of 512, hence the closing 2 and 32.
    EXPECT_EQ(RadixSort::MakeParams(1000, 1024), (RadixSortParams{1000, 1, 2, 0, 1, 16}));
    EXPECT_EQ(RadixSort::MakeParams(600'000, 256), (RadixSortParams{600'000, 4, 256, 148, 1, 16}));
    EXPECT_EQ(RadixSort::MakeParams(600'000, 1024), (RadixSortParams{600'000, 1, 1024, 148, 2, 32}));
}

} // namespace
