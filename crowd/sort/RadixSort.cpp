/*
 * Records a radix sort of 32-bit keys into a command buffer, one digit per pass from the lowest
 * bits up. Sort supplies a callback that binds the key buffers, and Record checks the count,
 * prepares parameters and runs count, reduce, scan, scan-add and scatter for each pass. Keys
 * travel between the caller's buffer and a temporary one, swapping direction each pass. The number
 * of keys is either given directly or read on the GPU from a counter, in which case a setup step
 * works out the dispatch sizes first.
 */
#include "crowd/sort/RadixSort.h"

#include "engine/core/Format.h"
#include "engine/graphics/GraphicsDevice.h"

namespace Stanlo::Core::Sort
{

using namespace Engine;

namespace
{

// This over RADIX_SORT_BITS_PER_PASS is the number of passes, which has to be even for the result
// to end in the caller's buffer. With 8 passes, pass 7 is the one that writes it back.
constexpr std::uint32_t k_KeyBits = 32;
constexpr std::uint32_t k_Bins = RadixSortBase::RADIX_SORT_BIN_COUNT;
constexpr std::uint32_t k_BlockSize = RadixSortBase::RADIX_ELEMENTS_PER_THREAD * RadixSortBase::RADIX_THREADGROUP_SIZE;

/// At least 1, so that even a sort for no keys has tables to run over.
std::uint32_t BlocksOrOne(std::uint32_t count)
{
    // Rounds up without the overflow that adding k_BlockSize - 1 first could cause. A count of
    // exactly k_BlockSize gives 1, and one key more gives 2.
    return count == 0 ? 1 : (count - 1) / k_BlockSize + 1;
}

} // namespace

// The tables are sized for the worst case. There are never more thread groups than blocks, so one
// set of bins per block is enough for the first table, and one set per block of blocks for the
// reduced one. Without a graphics device the group limit is 1.
RadixSortBase::RadixSortBase(std::uint32_t maxCount)
    : m_MaxCount(maxCount),
      m_MaxNumThreadgroups(GraphicsDevice::Exists() ? GraphicsDevice::Current().MaxComputeGroupSize() : 1),
      m_ScratchBuffer(static_cast<std::int32_t>(BlocksOrOne(maxCount) * k_Bins), "ScratchBuffer", false),
      m_ReduceScratchBuffer(static_cast<std::int32_t>(BlocksOrOne(BlocksOrOne(maxCount)) * k_Bins),
                            "ReduceScratchBuffer", false)
{
}

void RadixSortBase::Dispose()
{
    m_IndirectArgBuffer.Dispose();
    m_IndirectScatterBuffer.Dispose();
    m_IndirectReduceScanBuffer.Dispose();
    m_ParamBuffer.Dispose();
    m_ParamDeviceBuffer.Dispose();
    m_ScratchBuffer.Dispose();
    m_ReduceScratchBuffer.Dispose();
}

// Gives each group one block until the limit is reached, then spreads the blocks evenly. With 10
// blocks and a limit of 4, there are 4 groups of 2 blocks, and 2 of them take another. A limit of
// 0 means no limit. For no keys there are no groups, yet still one set of scan values.
RadixSortParams RadixSortBase::MakeParams(std::uint32_t numKeys, std::uint32_t maxThreadGroups)
{
    const std::uint32_t blocks = numKeys == 0 ? 0 : BlocksOrOne(numKeys);
    RadixSortParams params{.NumKeys = numKeys, .NumBlocksPerThreadGroup = 1, .NumThreadGroups = blocks};
    if (blocks >= maxThreadGroups && maxThreadGroups > 0)
    {
        params.NumThreadGroups = maxThreadGroups;
        params.NumBlocksPerThreadGroup = static_cast<std::int32_t>(blocks / maxThreadGroups);
        params.NumThreadGroupsWithAdditionalBlocks = blocks % maxThreadGroups;
    }
    params.NumReduceThreadgroupPerBin = BlocksOrOne(params.NumThreadGroups);
    params.NumScanValues = params.NumReduceThreadgroupPerBin * k_Bins;
    return params;
}

void RadixSortBase::Record(CommandBuffer& cmd, KeyCount keys, std::size_t callerCapacity, const CountKernel& count,
                           const ScatterKernel& scatter, const BindKeys& bindKeys) const
{
    m_ScratchBuffer.GetBuffer()->Require(0, 0); // not disposed
    // Both the sort's own tables and the caller's buffers have to hold the keys, so the smaller
    // size decides.
    const std::size_t capacity = std::min<std::size_t>(m_MaxCount, callerCapacity);
    if (keys.m_Count > capacity)
        throw ArgumentOutOfRangeException(Format("Cannot sort {0} keys where {1} fit.", keys.m_Count, capacity));
    // With a counter the sort is still recorded, since the real number is not known here.
    if (!keys.m_Counter && keys.m_Count == 0)
        return;

    const RadixSortParams params = MakeParams(keys.m_Count, m_MaxNumThreadgroups);
    if (keys.m_Counter)
    {
        // Must be recorded before the passes, whose indirect dispatches use the arguments it
        // writes.
        RecordSetup(cmd, *keys.m_Counter, capacity);
        BindTables(cmd, m_ParamDeviceBuffer, count, scatter);
    }
    else
    {
        cmd.Write(m_ParamBuffer.GetBuffer(), GPU::BytesOf(params)); // recorded, so that each sort has its own
        BindTables(cmd, m_ParamBuffer, count, scatter);
    }

    // Picks the source of the group count: the number worked out here, or the arguments in a GPU
    // buffer. With a counter, the numbers in params are therefore not used for dispatching.
    const auto run = [&](const GPU::Kernel& kernel, std::uint32_t groups, const GPU::IndirectArgBuffer& groupsOnGpu) {
        keys.m_Counter ? kernel.DispatchIndirect(cmd, groupsOnGpu, 0) : kernel.Dispatch_G(cmd, Int3(groups, 1, 1));
    };
    // Starting at the lowest digit works because scattering keeps the order of keys with equal
    // digits, so earlier passes are not undone. With 4 bits a pass the shifts would be 0, 4, 8 and
    // so on up to 28.
    for (std::uint32_t pass = 0; pass < k_KeyBits / RADIX_SORT_BITS_PER_PASS; ++pass)
    {
        const auto shift = static_cast<std::int32_t>(pass * RADIX_SORT_BITS_PER_PASS);
        // Even passes read the caller's buffers and write the temporary ones, and odd passes go
        // the other way.
        bindKeys(pass % 2 == 0);
        count.BitsShift.Assign(cmd, shift);
        run(count, params.NumThreadGroups, m_IndirectScatterBuffer);
        run(*m_KRadix_CountReduce, params.NumScanValues, m_IndirectReduceScanBuffer);
        // One group is enough for the reduced table. The indirect form uses the same argument
        // buffer as the setup step, which is not among those that the setup fills.
        run(*m_KRadix_Scan, 1, m_IndirectArgBuffer);
        run(*m_KRadix_ScaneAdd, params.NumScanValues, m_IndirectReduceScanBuffer);
        // Count and scatter are separate kernels, each with a shift of its own, so it is assigned
        // twice per pass.
        scatter.ShiftBit.Assign(cmd, shift);
        run(scatter, params.NumThreadGroups, m_IndirectScatterBuffer);
    }
}

void RadixSortBase::RecordSetup(CommandBuffer& cmd, const GPU::IndirectArgBuffer& counter, std::size_t capacity) const
{
    const KRadix_SetupIndirectParameters& setup = *m_KRadix_SetupIndirectParameters;
    setup.CBufferUAV.Assign(cmd, m_ParamDeviceBuffer);
    setup.CounterBuffer.Assign(cmd, counter);
    setup.CountScatterArgs.Assign(cmd, m_IndirectScatterBuffer);
    setup.ReduceScanArgs.Assign(cmd, m_IndirectReduceScanBuffer);
    setup.MaxThreadGroups.Assign(cmd, m_MaxNumThreadgroups);
    setup.MaxKeys.Assign(cmd, static_cast<std::int32_t>(capacity));
    setup.DispatchIndirect(cmd, m_IndirectArgBuffer, 0);
}

// Done once per sort, as tables and parameters stay the same through the passes and only the key
// buffers change.
void RadixSortBase::BindTables(CommandBuffer& cmd, const GPU::AGPUBuffer<RadixSortParams>& params,
                               const CountKernel& count, const ScatterKernel& scatter) const
{
    for (const PassKernel* kernel : std::initializer_list<const PassKernel*>{
             &count, m_KRadix_CountReduce.get(), m_KRadix_Scan.get(), m_KRadix_ScaneAdd.get(), &scatter})
        kernel->CBufferParams.Assign(cmd, params);

    // Count fills the scratch table, and reduce condenses it into the smaller one, which is
    // scanned in place. Scan-add then uses that result to finish the scan of the full table, from
    // which scatter takes its positions.
    count.SumTable.Assign(cmd, m_ScratchBuffer);
    m_KRadix_CountReduce->SumTable.Assign(cmd, m_ScratchBuffer);
    m_KRadix_CountReduce->ReduceTable.Assign(cmd, m_ReduceScratchBuffer);
    m_KRadix_Scan->ScanSrc_Dst.Assign(cmd, m_ReduceScratchBuffer);
    m_KRadix_ScaneAdd->ScanSrc_Dst.Assign(cmd, m_ScratchBuffer);
    m_KRadix_ScaneAdd->ScanScratch.Assign(cmd, m_ReduceScratchBuffer);
    scatter.SumTable.Assign(cmd, m_ScratchBuffer);
}

// The temporary buffers hold maxCount elements each, matching the limit that Record enforces.
RadixSort::RadixSort(std::uint32_t maxCount)
    : RadixSortBase(maxCount),
      m_DestBuffer(static_cast<std::int32_t>(maxCount), "SortTempBuffer", false),
      m_DestPayloadBuffer(static_cast<std::int32_t>(maxCount), "PayloadTempBuffer", false)
{
}

void RadixSort::Sort(CommandBuffer& cmdBuffer, const Words& KeysBuffer, const Words& PayloadBuffer,
                     KeyCount Count) const
{
    // Record calls this at the start of each pass. Count needs only the keys, while scatter moves
    // keys and payloads together and so gets both pairs of buffers.
    const auto bindKeys = [&](bool toTemporary) {
        m_KRadix_Count->SrcBuffer.Assign(cmdBuffer, toTemporary ? KeysBuffer : m_DestBuffer);
        m_KRadix_Scatter->SrcBuffer.Assign(cmdBuffer, toTemporary ? KeysBuffer : m_DestBuffer);
        m_KRadix_Scatter->DstBuffer.Assign(cmdBuffer, toTemporary ? m_DestBuffer : KeysBuffer);
        m_KRadix_Scatter->SrcPayload.Assign(cmdBuffer, toTemporary ? PayloadBuffer : m_DestPayloadBuffer);
        m_KRadix_Scatter->DstPayload.Assign(cmdBuffer, toTemporary ? m_DestPayloadBuffer : PayloadBuffer);
    };
    // Each key needs a payload word at the same index, so the shorter buffer sets the limit.
    const std::size_t capacity =
        std::min(Deref(KeysBuffer.GetBuffer()).Count(), Deref(PayloadBuffer.GetBuffer()).Count());
    Record(cmdBuffer, Count, capacity, *m_KRadix_Count, *m_KRadix_Scatter, bindKeys);
}

void RadixSort::Dispose()
{
    m_DestBuffer.Dispose();
    m_DestPayloadBuffer.Dispose();
    RadixSortBase::Dispose();
}

RadixSortV2::RadixSortV2(std::uint32_t maxCount)
    : RadixSortBase(maxCount), m_DestBuffer(static_cast<std::int32_t>(maxCount), "SortTempBuffer", false)
{
}

void RadixSortV2::Sort(CommandBuffer& cmdBuffer, const Pairs& SortDataBuffer, KeyCount Count) const
{
    // The pairs carry their payload with them, so a single temporary buffer is enough.
    const auto bindKeys = [&](bool toTemporary) {
        m_KRadix_Count->SrcBuffer.Assign(cmdBuffer, toTemporary ? SortDataBuffer : m_DestBuffer);
        m_KRadix_Scatter->SrcBuffer.Assign(cmdBuffer, toTemporary ? SortDataBuffer : m_DestBuffer);
        m_KRadix_Scatter->DstBuffer.Assign(cmdBuffer, toTemporary ? m_DestBuffer : SortDataBuffer);
    };
    Record(cmdBuffer, Count, Deref(SortDataBuffer.GetBuffer()).Count(), *m_KRadix_Count, *m_KRadix_Scatter, bindKeys);
}

void RadixSortV2::Dispose()
{
    // The buffer of this class goes first, then the base releases the tables and argument buffers.
    m_DestBuffer.Dispose();
    RadixSortBase::Dispose();
}

} // namespace Stanlo::Core::Sort
