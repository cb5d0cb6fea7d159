/*
 * Declares the compute kernels of a GPU radix sort and the data they share with its shader. Each
 * concrete kernel names an entry point, and its members tie buffers and numbers to the shader's
 * own names. Common parameters sit in base structs, so the code that records a pass can take a
 * CountKernel or ScatterKernel without knowing which version it has. V1 moves keys and payloads in
 * separate buffers, V2 moves them as SortData pairs.
 */
#pragma once

#include "crowd/gpu/ShaderParams.h"

namespace Stanlo::Core::Sort
{

/// How the keys of one sort are shared out among thread groups.
struct RadixSortParams
{
    std::uint32_t NumKeys = 0;
    // Blocks that each group takes at the least.
    std::int32_t NumBlocksPerThreadGroup = 0;
    std::uint32_t NumThreadGroups = 0;
    // How many groups take one block more. With 4 groups, 2 blocks each and 2 here, 4 * 2 + 2 = 10
    // blocks are covered.
    std::uint32_t NumThreadGroupsWithAdditionalBlocks = 0;
    std::uint32_t NumReduceThreadgroupPerBin = 0;
    // NumReduceThreadgroupPerBin times the number of bins. It is also the group count of the
    // reduce and scan-add steps.
    std::uint32_t NumScanValues = 0;

    bool operator==(const RadixSortParams&) const = default;
};
// The struct is written to a GPU buffer as raw bytes, so its six 4-byte fields must keep their
// layout.
static_assert(sizeof(RadixSortParams) == 24);

// Key and companion word share one element, which spares V2 the payload buffers.
struct SortData
{
    std::uint32_t KeyVale = 0;
    std::uint32_t CustomData = 0;

    bool operator==(const SortData&) const = default;
};
static_assert(sizeof(SortData) == 8);

inline constexpr std::string_view k_RadixShader = "stanlo.core/shaders/radix/RadixSortCS";

using WordsParam = GPU::ShaderParam_Buffer<std::uint32_t>;

/// A step of a pass.
struct PassKernel : GPU::Kernel
{
    explicit PassKernel(std::string name) : Kernel(std::move(name), k_RadixShader) {}

    GPU::ShaderParam_Buffer<RadixSortParams> CBufferParams{*this, "Params"};
};

struct CountKernel : PassKernel
{
    using PassKernel::PassKernel;

    // ScatterKernel calls its counterpart ShiftBit, but both are bound to CShiftBit and need the
    // same value within a pass.
    GPU::ShaderParam_Int BitsShift{*this, "CShiftBit"};
    WordsParam SumTable{*this, "SumTable"};
};

struct ScanKernel : PassKernel
{
    using PassKernel::PassKernel;

    // One buffer is both source and destination, so the scan replaces its input.
    WordsParam ScanSrc_Dst{*this, "ScanSrc_Dst"};
    WordsParam ScanScratch{*this, "ScanScratch"};
};

struct ScatterKernel : PassKernel
{
    using PassKernel::PassKernel;

    GPU::ShaderParam_Int ShiftBit{*this, "CShiftBit"};
    WordsParam SumTable{*this, "SumTable"};
};

struct KRadix_CountV1 final : GPU::KernelBase<KRadix_CountV1, CountKernel>
{
    KRadix_CountV1() : KernelBase("Radix_CountV1") {}

    WordsParam SrcBuffer{*this, "SrcBuffer"};
};

struct KRadix_CountV2 final : GPU::KernelBase<KRadix_CountV2, CountKernel>
{
    KRadix_CountV2() : KernelBase("Radix_CountV2") {}

    // Bound under another name than in V1, as the elements are pairs and not single words.
    GPU::ShaderParam_Buffer<SortData> SrcBuffer{*this, "SrcBufferV2"};
};

struct KRadix_CountReduce final : GPU::KernelBase<KRadix_CountReduce, PassKernel>
{
    KRadix_CountReduce() : KernelBase("Radix_CountReduce") {}

    WordsParam ReduceTable{*this, "ReduceTable"};
    WordsParam SumTable{*this, "SumTable"};
};

struct KRadix_Scan final : GPU::KernelBase<KRadix_Scan, ScanKernel>
{
    KRadix_Scan() : KernelBase("Radix_Scan") {}
};

struct KRadix_ScanAdd final : GPU::KernelBase<KRadix_ScanAdd, ScanKernel>
{
    KRadix_ScanAdd() : KernelBase("Radix_ScanAdd") {}
};

struct KRadix_ScatterV1 final : GPU::KernelBase<KRadix_ScatterV1, ScatterKernel>
{
    KRadix_ScatterV1() : KernelBase("Radix_ScatterV1") {}

    WordsParam SrcBuffer{*this, "SrcBuffer"};
    WordsParam DstBuffer{*this, "DstBuffer"};
    // Payloads have to change buffers in step with their keys, or the two would no longer match by
    // index.
    WordsParam SrcPayload{*this, "SrcPayload"};
    WordsParam DstPayload{*this, "DstPayload"};
};

struct KRadix_ScatterV2 final : GPU::KernelBase<KRadix_ScatterV2, ScatterKernel>
{
    KRadix_ScatterV2() : KernelBase("Radix_ScatterV2") {}

    GPU::ShaderParam_Buffer<SortData> SrcBuffer{*this, "SrcBufferV2"};
    GPU::ShaderParam_Buffer<SortData> DstBuffer{*this, "DstBufferV2"};
};

// Not a PassKernel, because it fills through Params_RW what the passes later read as Params. It
// also produces the group counts for their indirect dispatches.
struct KRadix_SetupIndirectParameters final : GPU::KernelBase<KRadix_SetupIndirectParameters>
{
    KRadix_SetupIndirectParameters() : KernelBase("Radix_SetupIndirectParameters", k_RadixShader) {}

    GPU::ShaderParam_Buffer<RadixSortParams> CBufferUAV{*this, "Params_RW"};
    WordsParam CounterBuffer{*this, "CounterBuffer"};
    WordsParam CountScatterArgs{*this, "CountScatterArgs"};
    WordsParam ReduceScanArgs{*this, "ReduceScanArgs"};
    GPU::ShaderParam_Int MaxThreadGroups{*this, "MaxThreadGroups"};
    // The counter's value is known only on the GPU, so the limit is passed along for use there.
    GPU::ShaderParam_Int MaxKeys{*this, "MaxKeys"};
};

} // namespace Stanlo::Core::Sort
