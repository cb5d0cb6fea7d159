#pragma once

#include "crowd/sort/RadixKernels.h"

// Stable, ascending sorts of unsigned 32-bit keys on the GPU. They are recorded into a command buffer, any number to
// one; when it has run, the caller's buffers hold the result and are untouched beyond the count.
namespace Stanlo::Core::Sort
{

/// How many keys to sort. A number above what the sort or the buffers hold is an ArgumentOutOfRangeException; the
/// first word of a buffer is read by the GPU, which clamps it.
class KeyCount
{
public:
    KeyCount(std::uint32_t count) : m_Count(count) {}
    KeyCount(const GPU::IndirectArgBuffer& counterBuffer) : m_Counter(&counterBuffer) {}

private:
    friend class RadixSortBase;

    std::uint32_t m_Count = 0;
    const GPU::IndirectArgBuffer* m_Counter = nullptr;
};

/// The passes, and the scratch memory for up to a given number of keys.
class RadixSortBase
{
public:
    static constexpr std::uint32_t RADIX_SORT_BITS_PER_PASS = 4;
    static constexpr std::uint32_t RADIX_SORT_BIN_COUNT = 16;
    static constexpr std::uint32_t RADIX_ELEMENTS_PER_THREAD = 4;
    static constexpr std::uint32_t RADIX_THREADGROUP_SIZE = 128;

    virtual ~RadixSortBase() = default;
    virtual void Dispose();

    [[nodiscard]] static RadixSortParams MakeParams(std::uint32_t numKeys, std::uint32_t maxThreadGroups);

protected:
    /// Binds the keys of one pass, which moves them to the temporary buffers or back.
    using BindKeys = Engine::Action<bool /*toTemporary*/>;

    explicit RadixSortBase(std::uint32_t maxCount);

    void Record(Engine::CommandBuffer& cmd, KeyCount keys, std::size_t callerCapacity, const CountKernel& count,
                const ScatterKernel& scatter, const BindKeys& bindKeys) const;

private:
    void RecordSetup(Engine::CommandBuffer& cmd, const GPU::IndirectArgBuffer& counter, std::size_t capacity) const;
    void BindTables(Engine::CommandBuffer& cmd, const GPU::AGPUBuffer<RadixSortParams>& params,
                    const CountKernel& count, const ScatterKernel& scatter) const;

    std::uint32_t m_MaxCount;
    std::int32_t m_MaxNumThreadgroups;
    std::unique_ptr<KRadix_CountReduce> m_KRadix_CountReduce = KRadix_CountReduce::CreateRequired();
    std::unique_ptr<KRadix_Scan> m_KRadix_Scan = KRadix_Scan::CreateRequired();
    std::unique_ptr<KRadix_ScanAdd> m_KRadix_ScaneAdd = KRadix_ScanAdd::CreateRequired();
    std::unique_ptr<KRadix_SetupIndirectParameters> m_KRadix_SetupIndirectParameters =
        KRadix_SetupIndirectParameters::CreateRequired();
    GPU::IndirectArgBuffer m_IndirectArgBuffer{3}; ///< Always one group.
    GPU::IndirectArgBuffer m_IndirectScatterBuffer{3};
    GPU::IndirectArgBuffer m_IndirectReduceScanBuffer{3};
    GPU::DynamicBuffer<RadixSortParams> m_ParamBuffer{1, "Params Buffer", true};
    GPU::DeviceBuffer<RadixSortParams> m_ParamDeviceBuffer{1, "Params Device Buffer", false};
    GPU::DeviceBuffer<std::uint32_t> m_ScratchBuffer;
    GPU::DeviceBuffer<std::uint32_t> m_ReduceScratchBuffer;
};

/// Sorts keys, and moves the words of a second buffer with them.
class RadixSort final : public RadixSortBase
{
public:
    using Words = GPU::AGPUBuffer<std::uint32_t>;

    explicit RadixSort(std::uint32_t maxCount);

    void Sort(Engine::CommandBuffer& cmdBuffer, const Words& KeysBuffer, const Words& PayloadBuffer,
              KeyCount Count) const;
    void Dispose() override;

private:
    std::unique_ptr<KRadix_CountV1> m_KRadix_Count = KRadix_CountV1::CreateRequired();
    std::unique_ptr<KRadix_ScatterV1> m_KRadix_Scatter = KRadix_ScatterV1::CreateRequired();
    GPU::DeviceBuffer<std::uint32_t> m_DestBuffer;
    GPU::DeviceBuffer<std::uint32_t> m_DestPayloadBuffer;
};

/// Sorts pairs by their key.
class RadixSortV2 final : public RadixSortBase
{
public:
    using Pairs = GPU::AGPUBuffer<SortData>;

    explicit RadixSortV2(std::uint32_t maxCount);

    void Sort(Engine::CommandBuffer& cmdBuffer, const Pairs& SortDataBuffer, KeyCount Count) const;
    void Dispose() override;

private:
    std::unique_ptr<KRadix_CountV2> m_KRadix_Count = KRadix_CountV2::CreateRequired();
    std::unique_ptr<KRadix_ScatterV2> m_KRadix_Scatter = KRadix_ScatterV2::CreateRequired();
    GPU::DeviceBuffer<SortData> m_DestBuffer;
};

} // namespace Stanlo::Core::Sort
